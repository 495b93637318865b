@echo off
if exist %COMSPEC% goto windows
ls -l
goto end
:windows
dir
:end
pause
