@echo off
if "%1"=="" echo no parameter
if "%1"=="x" echo never
if a==A echo case
if "a"==a echo quotes
if abc==abc echo same
if not a==b echo differ
if %2==two echo second
IF NOT "%2"=="two" echo never
