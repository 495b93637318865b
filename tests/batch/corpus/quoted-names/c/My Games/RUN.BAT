@echo run [%1]
