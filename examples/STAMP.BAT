@echo off
if exist %COMSPEC% goto windows
date > DATE.TXT
goto end
:windows
date /t > DATE.TXT
time /t >> DATE.TXT
:end
