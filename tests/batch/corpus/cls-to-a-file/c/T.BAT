@echo off
echo before
cls
CLS
echo after
