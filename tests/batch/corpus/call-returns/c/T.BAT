@echo off
echo start
call INNER.BAT one
echo back
call inner two
echo back again
