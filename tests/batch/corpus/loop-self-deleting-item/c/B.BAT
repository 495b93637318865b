@echo item runs once
@del B.BAT
