@echo off
uname -a
id
pause
