@echo item
@del B.BAT
