#!/usr/bin/env bash
# One menu shown in two terminals at once: each saves an edit and both edits are in the file; an
# F2 while the other's form is open is refused with the tone and a word of why, and F2 again
# after its save shows its edit. A menu this user may not write browses, refuses F2 with the tone
# and says it is read-only until the next key, and ESC ends it.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

printf ' 2\r\nAlpha\r\nALPHA.EXE\r\nAlpha help\r\n\r\n\r\n\r\nBeta\r\nBETA.EXE\r\nBeta help\r\n\r\n\r\n\r\n' \
  >"$E2E_WORK/SHARE.mnu"

# bells_reach COUNT: whether the bell rang COUNT times or more since the last start.
bells_reach() {
  [ "$(wc -l <"$E2E_DIR/bells")" -ge "$1" ]
}

# on TERMINAL COMMAND...: runs one helper of lib.sh on terminal a or b.
on() {
  local E2E_SESSION=$1
  shift
  "$@"
}

on a e2e_start "'$VELTRO' share"
on b e2e_start "'$VELTRO' share"
on a e2e_wait_text "Alpha help"
on b e2e_wait_text "Alpha help"

# a changes Alpha; b, which read the menu before, changes Beta: both edits are kept.
on a e2e_keys F2
on a e2e_wait_text "C - Change highlighted item."
on a e2e_keys -l c
on a e2e_wait_text "Command Box"
on a e2e_keys -l X
on a e2e_keys Escape
on a e2e_wait_text "Use the arrow keys"
on b e2e_keys Down
on b e2e_wait_text "Beta help"
on b e2e_keys F2
on b e2e_wait_text "C - Change highlighted item."
on b e2e_wait_text "Xlpha"
on b e2e_keys -l c
on b e2e_wait_text "Command Box"
on b e2e_keys -l Y
on b e2e_keys Escape
on b e2e_wait_text "Use the arrow keys"
expected=$(printf ' 2\r\nXlpha\r\nALPHA.EXE\r\nAlpha help\r\n\r\n\r\n\r\nYeta\r\nBETA.EXE\r\nBeta help\r\n\r\n\r\n\r\n' | od -c)
e2e_expect_eq "$(od -c <"$E2E_WORK/SHARE.mnu")" "$expected" "the menu file after both edits"

# a opens its form again; meanwhile F2 in b sounds the tone and leaves b browsing.
on a e2e_keys Up
on a e2e_keys F2
on a e2e_wait_text "C - Change highlighted item."
on a e2e_keys -l c
on a e2e_wait_text "Command Box"
on a e2e_wait_text "Xlpha"
on a e2e_keys -l Q
bells=$(e2e_bells)
on b e2e_keys F2
e2e_wait_until 5 "no tone for F2 while the other form is open" bells_reach $((bells + 1))
e2e_expect_eq "$(e2e_bells)" "$((bells + 1))" "bells after F2 while the other form is open"
on b e2e_shows "Use the arrow keys" || e2e_fail "b left browsing"
on b e2e_wait_text "Someone else is changing it."
on a e2e_keys Escape
on a e2e_wait_text "Use the arrow keys"
on b e2e_keys F2
on b e2e_wait_text "C - Change highlighted item."
on b e2e_wait_text "Qlpha"
e2e_expect_eq "$(e2e_bells)" "$((bells + 1))" "bells after F2 once the other saved"
on b e2e_keys Escape
on b e2e_wait_text "Use the arrow keys"
on b e2e_keys Escape
e2e_expect_eq "$(on b e2e_wait_exit)" "0" "exit status of b"
on a e2e_keys Escape
e2e_expect_eq "$(on a e2e_wait_exit)" "0" "exit status of a"

# A menu in a folder this user may not write: as root, veltro runs as the user nobody; as any
# other user, the folder and the file are made read-only.
readonly_menu=$E2E_DIR/readonly
mkdir "$readonly_menu"
cp "$E2E_WORK/SHARE.mnu" "$readonly_menu/SHARE.mnu"
before=$(od -c <"$readonly_menu/SHARE.mnu")
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: the read-only menu needs setpriv to run as nobody"; echo "PASS"; exit 0; }
  chmod 755 "$E2E_DIR" "$readonly_menu"
  chmod 644 "$readonly_menu/SHARE.mnu"
  as_reader="setpriv --reuid=65534 --regid=65534 --clear-groups"
  setpriv --reuid=65534 --regid=65534 --clear-groups test -r "$readonly_menu/SHARE.mnu" -a -x "$VELTRO" || {
    echo "SKIP: the user nobody cannot reach the menu or veltro here"
    echo "PASS"
    exit 0
  }
else
  chmod 555 "$readonly_menu"
  chmod 444 "$readonly_menu/SHARE.mnu"
  as_reader=""
fi
e2e_start "cd '$readonly_menu' && $as_reader '$VELTRO' share"
e2e_wait_text "Qlpha"
e2e_keys Down
e2e_wait_text "Beta help"
bells=$(e2e_bells)
e2e_keys F2
e2e_wait_until 5 "no tone for F2 on a read-only menu" bells_reach $((bells + 1))
e2e_wait_text "Menu is read-only for you."
e2e_keys -l c
e2e_wait_gone "Menu is read-only for you."
e2e_keys -l x
e2e_keys Up
e2e_wait_text "Alpha help"
e2e_expect_eq "$(e2e_bells)" "$((bells + 1))" "bells after F2 on a read-only menu"
e2e_shows "Use the arrow keys" || e2e_fail "the read-only menu left browsing"
e2e_keys Escape
e2e_expect_eq "$(e2e_wait_exit)" "0" "exit status of the read-only menu"
e2e_expect_restored
e2e_expect_eq "$(od -c <"$readonly_menu/SHARE.mnu")" "$before" "the read-only menu file"
chmod -R u+w "$readonly_menu"
echo "PASS"
