@echo off
type A.TXT
TYPE "B C.TXT"
type sub\d.txt
