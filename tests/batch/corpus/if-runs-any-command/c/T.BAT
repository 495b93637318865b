@echo off
if exist A.TXT type A.TXT
if exist A.TXT if not exist B.TXT echo nested
if exist A.TXT goto found
echo skipped
:found
if exist A.TXT call INNER.BAT
echo end
