@echo off
ren OLD\*.OLD *.BAK
ren A.TXT B.TXT
ren A.TXT C.TXT
md NEW
md NEW
rd NEW
rd OLD
