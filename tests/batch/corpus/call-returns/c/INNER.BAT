@echo inner %1 %0
