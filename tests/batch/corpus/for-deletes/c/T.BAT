@echo off
for %%f in (*.TMP) do del %%f
if not exist *.TMP echo all gone
