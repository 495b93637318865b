@echo off
df -h
pause
