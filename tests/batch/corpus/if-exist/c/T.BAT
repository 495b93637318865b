@echo off
if exist A.TXT echo file
if exist a.txt echo either case
if exist SUB echo folder
if exist SUB\NUL echo folder nul
if exist *.TXT echo wildcard
if exist SUB\?.DAT echo question
if exist NONE.TXT echo never
if not exist NONE.TXT echo not there
if exist c:\sub\x.dat echo with drive
