#!/usr/bin/env bash
# Odd sub-menu names typed in the form store names that open: the cursor stops at the mark α,
# so nothing lands behind it, and % is refused. Each new sub-menu is launched from its parent
# in the launcher loop, shows its sample item, and ESC there brings the parent back.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

mkdir -p "$E2E_DIR/bin"
cp "$VELTRO" "$E2E_DIR/bin/veltro"
cp "$VELTRO_BATCH" "$E2E_DIR/bin/veltro-batch"
printf ' 1\r\nFirst\r\ntrue\r\nHelp of First\r\n\r\n\r\n\r\n' >"$E2E_WORK/MAIN.mnu"

e2e_start "'$E2E_DIR/bin/veltro-batch' START.BAT"
e2e_wait_text "Help of First"

# add_and_open TITLE KEY...: F2 A M, the title, TAB, the keys in the name field and ESC; then
# the new item, on which the highlight stands, is launched, its sub-menu shows its sample item,
# and ESC there brings the parent back.
add_and_open() {
  local title=$1
  shift
  e2e_keys F2
  e2e_wait_text "C - Change highlighted item."
  e2e_keys -l a
  e2e_wait_text "Press M if you want to"
  e2e_keys -l m
  e2e_wait_text "sub-menu in the MENU box."
  e2e_keys -l "$title"
  e2e_keys Tab "$@" Escape
  e2e_wait_text "Use the arrow keys"
  e2e_keys Enter
  e2e_wait_text "Press a key when ready."
  e2e_keys -l x
  e2e_wait_text "Sample item name"
  e2e_keys Escape
  e2e_wait_text "Help of First"
  e2e_wait_text "$title"
}

add_and_open Seven 7 Right Right Right B
add_and_open Quota Q % 0
add_and_open Rate R % %

for name in 7B Q0 R; do
  [ -e "$E2E_WORK/$name"$'\xce\xb1\xce\xb1'.mnu ] || e2e_fail "no menu file for the sub-menu $name"
done
for name in 7B Q0 R; do
  grep -qa "^$name"$'\xe0\r' "$E2E_WORK/MAIN.mnu" || e2e_fail "MAIN.mnu does not hold $name"
done
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "of the loop"
echo "PASS"
