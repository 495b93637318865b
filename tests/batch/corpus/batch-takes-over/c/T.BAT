@echo off
echo start
NEXT.BAT x
echo never
