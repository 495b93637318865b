@echo off
del NONE.TXT
del *.DOC
echo after
