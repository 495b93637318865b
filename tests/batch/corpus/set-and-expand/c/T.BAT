@echo off
echo [%VBNAME%]
set VBNAME=World
echo hello %VBNAME%
echo hello %vbname%
set vbname=again
echo %VBNAME%
set VBNAME=
echo [%VBNAME%]
set VBTWO=a=b
echo %VBTWO%
set VBTAIL=x 
echo [%VBTAIL%]
