@echo off
if exist %COMSPEC% goto windows
date
goto end
:windows
date /t
time /t
:end
pause
