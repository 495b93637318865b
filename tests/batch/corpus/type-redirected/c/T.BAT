@echo off
type A.TXT > B.TXT
type A.TXT >> B.TXT
type B.TXT
mkdir SUB
type a.txt >sub\C.TXT
type SUB\C.TXT
