@echo off
echo one > A.TXT
echo two >> A.TXT
echo three>B.TXT
echo four>>B.TXT
mkdir SUB
echo five > SUB\C.TXT
echo.>EMPTY.TXT
type A.TXT
