#!/usr/bin/env bash
# How veltro leaves the terminal and copes with terminals: a launched program starts on a clean
# screen (ESC leaves what was there before); ESC ends the menu while the notice of a terminal
# too small shows; NO_COLOR shows the highlight bar in reverse video and leaves no frame of a
# closed form behind; TERM=dumb stops at once.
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

# A terminal too small: the notice shows, ENTER and letters are dropped, ESC ends the menu. Had
# ENTER and x been taken, they would have launched the first item and left its launch batch.
printf 'old\r\n' >"$E2E_WORK/MAIN.bat"
e2e_start "'$VELTRO' main"
e2e_wait_text "List the files of this folder"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 60 -y 20
e2e_wait_text "veltro needs a terminal of 79 x 24 at least"
e2e_keys Enter
e2e_keys x
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "after ENTER, x and ESC in a small terminal"
# NO_COLOR: no colour at all; the highlight bar is the list's one row in reverse video, across
# its 40 columns, and follows the arrow keys; the other rows are plain.
e2e_start "NO_COLOR=1 '$VELTRO' main"
e2e_wait_text "List the files of this folder"
colours=$(e2e_screen -e)
grep -qE $'\e\\[[0-9;]*[34]8;[25];' <<<"$colours" && e2e_fail "colours were sent with NO_COLOR"
reversed=$'\e\\[([0-9;]*;)?7m'
sed -n 2p <<<"$colours" | grep -qE "${reversed}List the files of this folder {11}"$'\e\\[0m' ||
  e2e_fail "the highlight bar is not reversed across 40 columns with NO_COLOR"
sed -n 3,17p <<<"$colours" | grep -qE "$reversed" && e2e_fail "another row is reversed with NO_COLOR"
e2e_keys Down
e2e_wait_text "Shows the date and the time of this machine"
colours=$(e2e_screen -e)
sed -n 3p <<<"$colours" | grep -qE "${reversed}Today's date and the time {15}"$'\e\\[0m' ||
  e2e_fail "the highlight bar did not move with NO_COLOR"
sed -n 2p <<<"$colours" | grep -qE "$reversed" && e2e_fail "the row left is still reversed"
# A closed form and a cancelled launch leave no frame of theirs behind.
menu_screen=$(e2e_screen)
e2e_keys F2
e2e_wait_text "C - Change highlighted item."
e2e_keys -l c
e2e_wait_text "Command Box"
e2e_keys Escape
e2e_wait_gone "Command Box"
e2e_wait_text "Use the arrow keys"
e2e_expect_eq "$(e2e_screen)" "$menu_screen" "the menu after the form with NO_COLOR"
e2e_keys Enter
e2e_wait_text "Press a key when ready."
e2e_keys Escape
e2e_wait_gone "Press a key when ready."
e2e_expect_eq "$(e2e_screen)" "$menu_screen" "the menu after a cancelled launch with NO_COLOR"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "after ESC with NO_COLOR"

# TERM=dumb: a message and status 2 before the screen is touched; the menu file stays as it
# is, and a launcher loop ends (with veltro's status) instead of running a launch batch left
# from an earlier run, which stays where it is.
before=$(od -c "$E2E_WORK/MAIN.mnu")
printf 'date >> RUNS.TXT\r\n' >"$E2E_WORK/MAIN.bat"
e2e_start "TERM=dumb '$VELTRO_BATCH' --no-pause-on-error START.BAT 2>'$E2E_DIR/stderr'"
e2e_expect_end 2 NO-SUCH.bat "of the loop with TERM=dumb"
[ -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "the loop deleted a launch batch that is not its own"
[ ! -e "$E2E_WORK/RUNS.TXT" ] || e2e_fail "the loop ran the last launch again with TERM=dumb"
grep -qF "veltro: the terminal (TERM=dumb) cannot place the cursor" "$E2E_DIR/stderr" ||
  e2e_fail "no message for TERM=dumb: $(cat "$E2E_DIR/stderr")"
e2e_start "TERM=dumb '$VELTRO' main"
e2e_expect_eq "$(e2e_wait_exit)" "2" "exit status with TERM=dumb"
e2e_expect_restored
e2e_expect_eq "$(od -c "$E2E_WORK/MAIN.mnu")" "$before" "the menu file with TERM=dumb"
echo "PASS"
