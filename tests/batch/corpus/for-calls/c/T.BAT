@echo off
for %%f in (ONE.BAT TWO.BAT) do call %%f
for %%f in (*.BAT) do echo %%f
