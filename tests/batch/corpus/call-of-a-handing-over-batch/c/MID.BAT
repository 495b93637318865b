@echo mid
@LAST.BAT
@echo never
