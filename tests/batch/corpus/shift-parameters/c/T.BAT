@echo off
echo %1 %2 %3
shift
echo %1 %2 %3
SHIFT
echo %1 %2 %3
shift
shift
echo [%1]
