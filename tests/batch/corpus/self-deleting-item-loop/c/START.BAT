@echo off
:again
call B.BAT
if exist B.BAT goto again
echo loop ended
