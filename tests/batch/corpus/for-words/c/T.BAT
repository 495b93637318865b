@echo off
for %%v in (one two three) do echo [%%v]
for %%v in (a,b;c) do echo %%v
FOR %%V IN (x) DO ECHO %%V
for %%v in () do echo never
echo done
