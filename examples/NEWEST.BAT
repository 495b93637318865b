@echo off
if exist %COMSPEC% goto windows
ls -lt
goto end
:windows
dir /o-d
:end
pause
