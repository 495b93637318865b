@echo off
cd ..
cd..
cd
mkdir SUB
cd SUB
cd ..\..
cd
cd \SUB
cd ..\..\SUB
cd
