@echo off
PROG.EXE a b
prog c
TOOLS\PROG.EXE d
cd tools
prog.exe e
NONE.EXE
