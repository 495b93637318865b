@echo off
del *.TMP
del ?.TXT
del KEEP
if exist A.TMP echo A.TMP left
echo done
