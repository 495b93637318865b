@echo off
A:
cd
cd DIR
type X.TXT
C:
cd
a:
cd
c:
