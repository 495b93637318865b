@echo off
for %%f in (*.TXT) do echo %%f
for %%f in (sub\*.*) do type %%f
for %%f in (*.none) do echo never
for %%f in (A.TXT *.DAT) do echo %%f
