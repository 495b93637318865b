@echo off
if exist %COMSPEC% goto windows
date >> NOTE.TXT
goto end
:windows
date /t >> NOTE.TXT
time /t >> NOTE.TXT
:end
