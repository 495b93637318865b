@echo off
copy A.TXT C.TXT
copy *.TXT BAK
copy A.TXT+B.TXT AB.TXT
copy NONE.TXT BAK
