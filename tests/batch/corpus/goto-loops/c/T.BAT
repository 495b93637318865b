@echo off
:again
echo round
if exist DONE.TXT goto out
echo x > DONE.TXT
goto AGAIN
:out
echo out
goto :end
echo skipped
:END
echo end
