:ravix
@echo off
c:\veltro MAIN
if exist MAIN.bat call MAIN.bat
if exist MAIN.bat goto ravix
