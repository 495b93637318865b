@echo off
ls -l
pause
