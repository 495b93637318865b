@echo off
TOOLS\RUN.EXE a > C:\LOG\OUT.TXT
TOOLS\RUN.EXE b >NUL
TOOLS\RUN.EXE c > SUB\F6.TXT
TOOLS\RUN.EXE d >> LOG\OUT.TXT
type LOG\OUT.TXT | TOOLS\RUN.EXE p
TOOLS\RUN.EXE e > "My Data\NEW FILE.TXT"
echo new>"My Data\ECHO FILE.TXT"
echo x > "A B.TXT"
echo done
