@echo inner
@exit
@echo never
