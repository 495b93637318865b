#!/usr/bin/env bash
# The demo loop for real: veltro-batch runs START.BAT in a fresh copy of the examples. A launch
# runs its program and the menu comes back; ESC at the prompt cancels; a sub-menu item opens
# the sub-menu, whose ESC brings back the parent menu; ESC there ends the whole loop.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# veltro-batch runs the veltro that lies beside it.
mkdir -p "$E2E_DIR/bin"
cp "$VELTRO" "$E2E_DIR/bin/veltro"
cp "$VELTRO_BATCH" "$E2E_DIR/bin/veltro-batch"

alpha=$'\xce\xb1'

expect_file() {
  [ "$(od -An -c "$1")" = "$(printf '%s' "$2" | od -An -c)" ] ||
    e2e_fail "$1 holds $(od -An -c "$1")"
}

e2e_start "'$E2E_DIR/bin/veltro-batch' START.BAT"
e2e_wait_text "List the files of this folder"

# ENTER on "Leave a note in NOTE.TXT" and a key: the note is written, the menu comes back
# anew (the first item highlighted) and the launch batch stays, in the loop's private folder.
e2e_keys Down Down Down Enter
e2e_wait_text "Press a key when ready."
e2e_keys x
e2e_wait_file "$E2E_WORK/NOTE.TXT"
e2e_wait_text "Shows the files of the demo folder"
expect_file "$(e2e_private MAIN.bat)" $'NOTE\r\nC:\r\nCD \\\r\n'
[ ! -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "the launch batch was written beside the menu"

# ESC at the prompt: the box goes, nothing is written, the menu stays.
e2e_keys Enter
e2e_wait_text "(ESC to cancel action)"
e2e_keys Escape
e2e_wait_gone "(ESC to cancel action)"
e2e_wait_text "Item Box"
[ "$(wc -l <"$E2E_WORK/NOTE.TXT")" = 1 ] || e2e_fail "the cancelled launch ran its program"
expect_file "$(e2e_private MAIN.bat)" $'NOTE\r\nC:\r\nCD \\\r\n'

# The sub-menu: its item writes DATE.TXT and the sub-menu comes back.
e2e_keys Down Down Down Down Down Enter
e2e_wait_text "Press a key when ready."
e2e_keys Down
e2e_wait_text "Files of this folder, newest first"
[ -e "$(e2e_private "TOOLS$alpha.bat")" ] || e2e_fail "no sub-menu loop batch"
e2e_keys Down Enter
e2e_wait_text "Press a key when ready."
e2e_keys Enter
e2e_wait_file "$E2E_WORK/DATE.TXT"
e2e_wait_text "Lists the files of the demo folder, the newest first."
[ -e "$(e2e_private "TOOLS$alpha$alpha.bat")" ] || e2e_fail "the sub-menu's launch batch is gone"

# ESC in the sub-menu: its launch batch goes and the parent menu comes back.
e2e_keys Escape
e2e_wait_text "Shows the files of the demo folder"
e2e_wait_text "Tools (a sub-menu)"
e2e_wait_gone "Files of this folder, newest first"
[ ! -e "$(e2e_private "TOOLS$alpha$alpha.bat")" ] || e2e_fail "the sub-menu's launch batch stayed"

# ESC in the parent menu deletes the last launch batch, and the loop ends.
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "of the loop"
echo "PASS"
