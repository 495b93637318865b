@echo last
