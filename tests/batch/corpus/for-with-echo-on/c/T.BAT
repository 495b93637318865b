for %%v in (a b) do echo %%v
for %%v in (c) do @echo %%v
@echo off
echo end
