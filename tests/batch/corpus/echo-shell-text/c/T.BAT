@echo off
echo one; echo two
echo cost $5
echo plain
