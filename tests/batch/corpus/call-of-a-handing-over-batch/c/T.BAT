@echo off
call MID.BAT
echo back in T
