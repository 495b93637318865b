@echo off
set VBLEVEL=3
PROG.EXE %VBLEVEL%
if errorlevel 3 echo level 3
