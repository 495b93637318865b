@echo off
set PATH=C:\TOOLS;%PATH%
RUN hello
set PATH=C:\TOOLS
RUN again
cd TOOLS
..\TOOLS\RUN from-a-folder
