@echo off
"My Tools\PROG.EXE" a b
cd "My Tools"
"PROG.EXE" c
