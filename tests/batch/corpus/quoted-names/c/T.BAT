@echo off
if exist "My Games\RUN.BAT" echo exists
call "My Games\RUN.BAT" x
cd "My Games"
cd
call "RUN.BAT" y
cd \
type "My Games\README.TXT"
del "My Games\README.TXT"
if not exist "My Games\README.TXT" echo deleted
"My Games\RUN.BAT" last
