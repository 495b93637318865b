@echo off
PROG.EXE 2
if errorlevel 3 echo 3
if errorlevel 2 echo 2
if ERRORLEVEL 1 echo 1
if not errorlevel 3 echo not 3
if not errorlevel 2 echo not 2
echo builtins keep it
if errorlevel 2 echo still 2
PROG.EXE
if not errorlevel 1 echo back to 0
