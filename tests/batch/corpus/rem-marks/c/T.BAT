@echo off
REM|
rem:note
rem.dot
rem,comma
echo after
