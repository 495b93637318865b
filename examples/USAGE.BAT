@echo off
if exist %COMSPEC% goto windows
du -sh .
goto end
:windows
dir /s
:end
pause
