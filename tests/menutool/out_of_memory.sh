#!/usr/bin/env bash
# veltro-menu on a file too large for its memory: check and import of a 3 GB file (sparse, so it
# costs no disk) under an address space limit of 1 GB end with "Out of memory" and the file's
# name on standard error and status 1, never with an abort, and import writes nothing.
# Usage: out_of_memory.sh VELTRO_MENU
set -u
menu=${1:?usage: out_of_memory.sh VELTRO_MENU}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
truncate -s 3G BIG.mnu
truncate -s 3G 'BIGαα.mnu'
printf '1\r\nBig\r\nBIG\xe0\r\n\r\n\r\n\r\n\r\n' >MAIN.mnu

status=0
# expect STDERR COMMAND...: the command under the limit ends with status 1 and this on stderr.
expect() {
  local wanted=$1
  shift
  local got code
  got=$(prlimit --as=1000000000 "$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 1 ] || [ "$got" != "$wanted" ]; then
    printf 'FAIL: %s\n  status %s, standard error:\n%s\n' "$*" "$code" "$got"
    status=1
  fi
}

expect 'veltro-menu: Out of memory (BIG.mnu)' "$menu" check BIG.mnu
expect 'veltro-menu: Out of memory (BIG.mnu)' "$menu" import BIG.mnu OUT.mnu
expect 'veltro-menu: Out of memory (standard input)' "$menu" import - OUT.mnu <BIG.mnu
expect 'veltro-menu: Out of memory (BIGαα.mnu)' "$menu" check MAIN.mnu
expect 'veltro-menu: Out of memory (BIG.mnu)' "$menu" crlf BIG.mnu
if [ -e OUT.mnu ]; then
  echo "FAIL: import wrote OUT.mnu"
  status=1
fi
exit $status
