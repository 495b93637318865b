echo hello
@echo quiet
echo
@echo off
echo
echo.
echo  two  blanks
ECHO ON
rem shown
@echo off
echo done
