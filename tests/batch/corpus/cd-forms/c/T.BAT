@echo off
cd
cd games
cd
CHDIR \GAMES\NEW
cd
cd..
cd
cd\
cd
cd nowhere
cd
