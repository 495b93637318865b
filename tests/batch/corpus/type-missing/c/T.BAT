@echo off
type NONE.TXT
echo after
