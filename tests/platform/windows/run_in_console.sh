#!/usr/bin/env bash
# Runs a test program of the Windows console back end under wine in a pseudo-terminal, where
# wine gives it a console to take over. The console redraws the program's own output beyond
# reading, so the results are told from the program's XML report.
# Usage: run_in_console.sh WINE TEST.exe REPORT.xml
set -u
wine=$1
program=$2
report=$3
rm -f "$report"
script -qec "$wine '$program' --gtest_output=xml:Z:$report" /dev/null </dev/null >/dev/null
status=$?
[ -f "$report" ] || { echo "$program wrote no report (status $status)"; exit 1; }
grep -o 'tests="[0-9]*" failures="[0-9]*" disabled="[0-9]*" errors="[0-9]*"' "$report" | head -1
sed -n 's/.*<failure message="\([^"]*\)".*/\1/p' "$report" |
  sed 's/&#x0A;/\n/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g'
exit "$status"
