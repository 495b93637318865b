@echo off
echo 100%%
echo 50% off
echo 50% and 60% off
echo %
echo [%1] [%2] [%3]
echo %%1 is %1
echo %0
