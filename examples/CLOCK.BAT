@echo off
date
pause
