@echo off
echo y ran>> Y.TXT
