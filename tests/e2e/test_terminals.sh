#!/usr/bin/env bash
# How veltro leaves the terminal and copes with terminals: a launched program starts on a clean
# screen (ESC leaves what was there before), and ESC ends the menu while the notice of a
# terminal too small shows.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A launch: what the shell showed before the menu is gone, and the cursor is at the top left,
# where the next output (the test's E2E-DONE) lands.
e2e_start "echo EARLIER-OUTPUT; '$VELTRO' main"
e2e_wait_text "List the files of this folder"
e2e_keys Enter
e2e_wait_text "Press a key when ready."
e2e_keys x
e2e_expect_eq "$(e2e_wait_exit)" "0" "exit status after a launch"
e2e_wait_text "E2E-DONE"
e2e_expect_restored
e2e_expect_eq "$(e2e_screen | sed -n 1p)" "E2E-DONE" "the first line after a launch"
e2e_screen | grep -qF EARLIER-OUTPUT && e2e_fail "the launch left the earlier output on show"

# ESC: the earlier output stays.
e2e_start "echo EARLIER-OUTPUT; '$VELTRO' main"
e2e_wait_text "List the files of this folder"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "after ESC"
e2e_wait_text "E2E-DONE"
e2e_screen | grep -qF EARLIER-OUTPUT || e2e_fail "ESC cleared the earlier output"

# A terminal too small: the notice shows, ENTER and letters are dropped, ESC ends the menu.
printf 'old\r\n' >"$E2E_WORK/MAIN.bat"
e2e_start "'$VELTRO' main"
e2e_wait_text "List the files of this folder"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 60 -y 20
e2e_wait_text "veltro needs a terminal of 79 x 24 at least"
e2e_keys Enter
e2e_keys x
e2e_wait_text "veltro needs a terminal of 79 x 24 at least"
e2e_expect_eq "$(e2e_pane alternate_on)" "1" "still running after ENTER in a small terminal"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "after ESC in a small terminal"
echo "PASS"
