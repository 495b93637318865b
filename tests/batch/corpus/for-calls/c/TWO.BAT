@echo two
