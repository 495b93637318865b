@echo off
if exist %COMSPEC% goto windows
df -h
goto end
:windows
dir | find "bytes free"
:end
pause
