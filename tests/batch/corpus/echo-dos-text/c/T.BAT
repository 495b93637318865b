@echo off
set P=C:\A;D:\B
echo path is %P%
set MYPATH=C:\X
set MYPATH=%MYPATH%;D:\BIN
echo %MYPATH%
echo Note; read this line
echo a `b` c $HOME
