@echo off
del *.TXT
if exist SUB.TXT\G.TXT echo folder kept
if not exist TOP.TXT echo file gone
erase SUB\*.TXT
if not exist SUB\F.TXT echo now gone
