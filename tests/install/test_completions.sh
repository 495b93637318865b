#!/usr/bin/env bash
# The bash completion of the three programs: for each command line (the words as bash splits
# them, the last one being completed) the words it offers, in a folder of menus, batch files,
# other files and sub-folders.
# Usage: test_completions.sh COMPLETION_FILE
set -u
completion=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
mkdir menus tools
touch MAIN.mnu 'MY MENU.mnu' 'TOOLSαα.mnu' START.BAT go.bat old.Bat notes.txt MNU
source "$completion" || exit 1
failures=0

# expect "OFFERED WORDS" WORD...: completing the last WORD of the command line offers these.
expect() {
  local offered=$1 function
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  case $1 in
    veltro) function=_veltro ;;
    veltro-batch) function=_veltro_batch ;;
    veltro-menu) function=_veltro_menu ;;
  esac
  COMPREPLY=()
  "$function"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
  if [ "$got" != "$offered" ]; then
    echo "FAIL: ${*@Q}: expected '$offered', got '$got'" >&2
    failures=$((failures + 1))
  fi
}

menus='MAIN.mnu|MY MENU.mnu|TOOLSαα.mnu|menus|tools'
expect "$menus" veltro ''
expect 'MY MENU.mnu' veltro 'MY'
expect '--|--help|--mouse|--no-mouse|--version' veltro --
expect 'MAIN.mnu' veltro --no-mouse MA
expect '' veltro MAIN ''
expect 'MAIN.mnu' veltro -- MA
expect '' veltro -- --

expect "MAIN.mnu|MY MENU.mnu|START.BAT|TOOLSαα.mnu|go.bat|menus|old.Bat|tools" veltro-batch ''
expect '--no-pause-on-error' veltro-batch --n
expect '' veltro-batch -- --
expect 'START.BAT' veltro-batch -- S
expect '' veltro-batch --drive ''
expect 'menus|tools' veltro-batch --drive C =
expect 'tools' veltro-batch --drive C = t
expect 'START.BAT' veltro-batch --drive C = tools --no-pause-on-error S
expect 'notes.txt' veltro-batch START.BAT n
expect 'MAIN.mnu|MNU|MY MENU.mnu' veltro-batch go.bat M
expect '' veltro-batch MAIN.mnu ''
expect '' veltro-batch --no-pause-on-error main.MNU M

expect '--help|--version|check|crlf|export|import|new' veltro-menu ''
expect '--help|--version' veltro-menu --
expect 'export' veltro-menu e
expect "$menus" veltro-menu check ''
expect 'check|crlf' veltro-menu c
expect "$menus" veltro-menu crlf ''
expect 'MAIN.mnu' veltro-menu export MA
expect 'notes.txt' veltro-menu import no
expect "$menus" veltro-menu import notes.txt ''
expect '' veltro-menu new ''
expect '' veltro-menu check MAIN.mnu ''

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
