@echo off
rem | echo piped
rem > REM.TXT
REM echo %1 ; $HOME
rem
echo after
