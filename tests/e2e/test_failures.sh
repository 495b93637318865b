#!/usr/bin/env bash
# What a user meets when veltro cannot run: no terminal, a missing menu file, a menu file with
# LF-only line ends (also in a loop started from another folder), a save past the file size
# limit. Each says what failed and on which file, ends with its status, and leaves the terminal
# as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Standard input and output not a terminal: a message and status 2; the menu file is not
# touched, and the launch batch is deleted, so that a launcher loop run without a terminal
# ends instead of running the last program again and again.
printf 'WP\r\n' >"$E2E_WORK/MAIN.bat"
before=$(od -c "$E2E_WORK/MAIN.mnu")
message=$(cd "$E2E_WORK" && "$VELTRO" main </dev/null 2>&1 >/dev/null)
status=$?
e2e_expect_eq "$status" "2" "exit status without a terminal"
grep -qF "terminal" <<<"$message" || e2e_fail "no message without a terminal: '$message'"
[ ! -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "the launch batch is still there without a terminal"
e2e_expect_eq "$(od -c "$E2E_WORK/MAIN.mnu")" "$before" "the menu file without a terminal"

# The launcher loop without a terminal: the menu cannot start, and the loop ends at once with
# veltro's status.
printf 'date >> RUNS.TXT\r\n' >"$E2E_WORK/MAIN.bat"
(cd "$E2E_WORK" && timeout 10 "$VELTRO_BATCH" START.BAT </dev/null >/dev/null 2>&1)
e2e_expect_eq "$?" "2" "the loop without a terminal ends by itself"
[ ! -e "$E2E_WORK/RUNS.TXT" ] || e2e_fail "the loop ran the last launch again"

# A missing menu file: reported with the folder it was looked for in, before the screen is
# touched, status 1, and the launch batch deleted so that a launcher loop stops instead of
# running the last program again.
printf 'WP\r\n' >"$E2E_WORK/NONE.bat"
e2e_start "'$VELTRO' none 2>'$E2E_DIR/stderr'"
e2e_expect_end 1 NONE.bat "for a missing menu file"
e2e_expect_eq "$(cat "$E2E_DIR/stderr")" \
  "veltro: File not found (NONE.mnu): looked for in $(cd "$E2E_WORK" && pwd -P)" "the report"

# A FIFO as the menu file: refused at once, without waiting for a writer.
mkfifo "$E2E_WORK/PIPE.mnu"
e2e_start "'$VELTRO' pipe 2>'$E2E_DIR/stderr'"
e2e_expect_eq "$(e2e_wait_exit 1)" "1" "exit status within a second for a FIFO"
e2e_expect_end 1 PIPE.bat "for a FIFO as the menu file"
e2e_expect_eq "$(cat "$E2E_DIR/stderr")" "veltro: Path/File access error (PIPE.mnu)" "the report"

# A menu file with LF-only line ends: the count line swallows the file, the items run short.
printf '1\nTitle\nCMD\n\n\n\n\n' >"$E2E_WORK/UNIX.mnu"
e2e_start "'$VELTRO' unix 2>'$E2E_DIR/stderr'"
e2e_expect_eq "$(e2e_wait_exit)" "1" "exit status for LF line ends"
e2e_expect_eq "$(cat "$E2E_DIR/stderr")" \
  "veltro: Input past end of file (UNIX.mnu): menu files need CR LF line ends
veltro: \"veltro-menu check UNIX.mnu\" shows the line and how to mend it" "the report"
e2e_expect_restored

# The same menu in a folder elsewhere, its loop started from /: the hint names the file by a
# path that works from where the user stands (quoted for its blank) and runs as printed, and
# the pause names veltro as the user would start it, not by the loop's DOS line.
mkdir "$E2E_DIR/bad menus"
cp "$E2E_WORK/UNIX.mnu" "$E2E_DIR/bad menus/LF.mnu"
e2e_start "cd / && '$VELTRO_BATCH' '$E2E_DIR/bad menus/LF.mnu'"
e2e_wait_text '"veltro LF" ended with status 1. Press any key to continue'
hint=$(e2e_screen -J | sed -n 's/^veltro: "\(veltro-menu check .*\)" shows the line and how to mend it$/\1/p')
[ -n "$hint" ] || e2e_fail "no hint of veltro-menu check on the screen"
checked=$(cd / && PATH="$(dirname "$VELTRO"):$PATH" && eval "$hint")
grep -qF "LF.mnu:1: error: the line ends in LF alone" <<<"$checked" ||
  e2e_fail "the hint '$hint' run from / gave: $checked"
e2e_keys -l x
e2e_expect_eq "$(e2e_wait_exit)" "1" "exit status of the loop whose menu does not load"

# A save past the file size limit: "Disk full", instead of the kill by SIGXFSZ; the menu file
# and its folder are as they were, and the terminal is given back. A coverage build's counts,
# written as veltro ends, would pass the limit too: they go to /dev/null.
rm -f "$E2E_WORK/MAIN.bat"
before=$(od -c "$E2E_WORK/MAIN.mnu")
entries=$(ls -A "$E2E_WORK")
e2e_start "LLVM_PROFILE_FILE=/dev/null prlimit --fsize=512 '$VELTRO' main 2>'$E2E_DIR/stderr'"
e2e_wait_text "Item Box"
e2e_keys F2 c X Escape
e2e_expect_eq "$(e2e_wait_exit)" "1" "exit status of a save past the limit"
e2e_expect_eq "$(cat "$E2E_DIR/stderr")" "veltro: Disk full (MAIN.mnu)" "the report"
e2e_expect_eq "$(od -c "$E2E_WORK/MAIN.mnu")" "$before" "the menu file after the failed save"
e2e_expect_eq "$(ls -A "$E2E_WORK")" "$entries" "the folder after the failed save"
e2e_expect_restored
echo "PASS"
