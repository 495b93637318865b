@echo one
