@echo next %1
