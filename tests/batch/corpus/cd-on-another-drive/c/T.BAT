@echo off
cd A:\DIR
cd
cd A:
A:
cd
C:
cd
