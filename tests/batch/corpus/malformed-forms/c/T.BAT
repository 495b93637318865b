@echo off
echo before
if exist
if errorlevel x echo y
for %%a in (1 2) echo %%a
echo goes on
