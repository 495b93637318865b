@echo off
echo first
call INNER.BAT
echo never
