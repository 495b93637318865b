#!/usr/bin/env bash
# The demo loop on Windows: wine's cmd.exe runs START.BAT in a fresh copy of the examples mapped
# as drive C:, with veltro.exe at c:\veltro. A launch runs its item and the menu comes back; a
# sub-menu opens, its items run, and ESC brings back its parent; ESC ends the loop.
# Usage: windows_demo_loop.sh VELTRO_EXE EXAMPLES, with WINEPREFIX set to a private wine.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/windows_lib.sh"
e2e_init "$1" none "$2"
windows_drive_c "$VELTRO"

alpha=$'\xce\xb1'

main_help="Shows the files of the demo folder"
tools_help="Lists the files of the demo folder, the newest first."

# expect_menu_back WHAT [HELP]: the menu draws every row again, over what the item showed, with
# the help of its first item (the main menu's unless HELP says otherwise).
expect_menu_back() {
  e2e_wait_until 20 "the menu did not come back after $1" e2e_shows_not "Press any key to continue"
  e2e_wait_text "${2:-$main_help}" 20
}

# launch_and_pause KEYS...: starts the item the keys pick and waits for its pause.
launch_and_pause() {
  e2e_keys "$@"
  e2e_wait_text "Press a key when ready."
  e2e_keys x
  e2e_wait_text "Press any key to continue" 20
}
e2e_start "wine cmd /c 'C:\\START.BAT'"
e2e_wait_text "List the files of this folder" 30
e2e_wait_text "$main_help"

# ENTER on the first item and a key: LISTING.BAT lists the folder and waits for a key; the
# menu then comes back, read anew.
launch_and_pause Enter
[ -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "no launch batch"
e2e_screen | grep -qF "START.BAT" || e2e_fail "the item did not list the folder"
e2e_keys Space
expect_menu_back "the listing"

# SPACE pipes dir into find: cmd.exe keeps what goes through the pipe in %TEMP%, which the
# demo's C: has.
launch_and_pause Down Down Enter
e2e_screen | grep -qF "bytes free" || e2e_fail "the space item showed no free space"
e2e_keys Space
expect_menu_back "the free space"

# The note asks nothing under cmd.exe either: NOTE.BAT writes the date and the time into
# NOTE.TXT and the menu comes back at once.
e2e_keys Down Down Down Enter
e2e_wait_text "Press a key when ready."
e2e_keys x
e2e_wait_file "$E2E_WORK/NOTE.TXT"
e2e_wait_text "$main_help" 20
[ "$(tr -d '\r' <"$E2E_WORK/NOTE.TXT" | grep -c '[0-9]')" = 2 ] ||
  e2e_fail "NOTE.TXT holds no date and time: $(cat "$E2E_WORK/NOTE.TXT")"

# The sub-menu: its loop batch starts c:\veltro on the sub-menu's name, markers and all.
e2e_keys Down Down Down Down Down Enter
e2e_wait_text "Press a key when ready."
e2e_keys x
e2e_wait_text "Files of this folder, newest first" 20
[ -e "$E2E_WORK/TOOLS$alpha.bat" ] || e2e_fail "no sub-menu loop batch"

# The Tools menu's items are batch files that cmd.exe runs too: the newest files, the date
# into DATE.TXT, the space the folder takes.
launch_and_pause Enter
e2e_screen | grep -qF "START.BAT" || e2e_fail "the newest-first item did not list the folder"
e2e_keys Space
expect_menu_back "the newest files" "$tools_help"
e2e_keys Down Enter
e2e_wait_text "Press a key when ready."
e2e_keys x
e2e_wait_file "$E2E_WORK/DATE.TXT"
e2e_wait_text "$tools_help" 20
launch_and_pause Down Down Enter
e2e_screen | grep -qF "bytes" || e2e_fail "the space item showed no size"
e2e_keys Space
expect_menu_back "the space taken" "$tools_help"
[ "$(tr -d '\r' <"$E2E_WORK/DATE.TXT" | grep -c '[0-9]')" = 2 ] ||
  e2e_fail "DATE.TXT holds no date and time: $(cat "$E2E_WORK/DATE.TXT")"
sleep 0.5
e2e_keys Escape
e2e_wait_text "List the files of this folder" 20
[ ! -e "$E2E_WORK/TOOLS$alpha$alpha.bat" ] || e2e_fail "the sub-menu's launch batch stayed"

# ESC in the main menu deletes its launch batch, and the loop ends.
sleep 0.5
e2e_keys Escape
e2e_expect_eq "$(e2e_wait_exit 20)" 0 "exit status of the loop"
[ ! -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "the launch batch MAIN.bat is still there"

# Ctrl+C while the menu waits ends it in order: the console back, the report, status 1, and
# no launch batch for a loop to run again.
printf 'dir\r\n' >"$E2E_WORK/MAIN.bat"
e2e_start "wine 'C:\\veltro.exe' MAIN"
e2e_wait_text "List the files of this folder" 30
# Ctrl+C is an ordered stop in the key wait, which begins just after the frame; nothing on the
# screen tells when, and on a loaded machine the frame can show first: a moment is left.
sleep 0.5
e2e_keys C-c
e2e_expect_eq "$(e2e_wait_exit 20)" 1 "exit status after Ctrl+C"
e2e_wait_text "veltro: Interrupted"
[ ! -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "the launch batch MAIN.bat stayed after Ctrl+C"
echo "PASS"
