@echo off
if exist %COMSPEC% goto windows
uname -a
id
goto end
:windows
ver
whoami
:end
pause
