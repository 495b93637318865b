@echo inner
