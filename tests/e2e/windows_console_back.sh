#!/usr/bin/env bash
# The console given back as it was found, under wine's cmd.exe: what was written before
# veltro.exe is on the screen again after ESC and after Ctrl+C, the menu is not, and after ESC
# the cursor is shown. (Wine hands the terminal's Ctrl+C to cmd.exe too, which then ends.)
# Usage: windows_console_back.sh VELTRO_EXE EXAMPLES, with WINEPREFIX set to a private wine.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/windows_lib.sh"
e2e_init "$1" none "$2"
windows_drive_c "$VELTRO"

menu_text="List the files of this folder"

# screen_has_line TEXT: a line of the screen is TEXT, as a program's output line is.
screen_has_line() {
  e2e_screen | sed 's/ *$//' | grep -qxF -- "$1"
}

# prompts: how many prompts of cmd.exe the screen shows.
prompts() {
  e2e_screen | grep -c '^C:\\>'
}

# more_prompts_than COUNT: whether the screen shows more than COUNT prompts.
more_prompts_than() {
  [ "$(prompts)" -gt "$1" ]
}

# run_line TEXT: types a command line into cmd.exe and waits for the prompt after it.
run_line() {
  local before
  before=$(prompts)
  e2e_keys -l "$1"
  e2e_keys Enter
  e2e_wait_until 20 "cmd.exe gave no prompt after: $1" more_prompts_than "$before"
}

# expect_text_back HOW: the menu is gone and the lines written before it are there.
expect_text_back() {
  e2e_wait_until 20 "the menu stayed on the screen after $1" e2e_shows_not "$menu_text"
  screen_has_line before-menu || e2e_fail "the text written before veltro is gone after $1"
}

# Wine's console writes the last lines of a cmd.exe that Ctrl+C ended after cmd.exe is gone:
# the terminal waits for a line after it, so that nothing is written among them.
e2e_start "wine cmd; read -r"
e2e_wait_text 'C:\>' 30
run_line 'echo before-menu'
screen_has_line before-menu || e2e_fail "cmd.exe did not echo"

e2e_keys -l 'C:\veltro.exe MAIN'
e2e_keys Enter
e2e_wait_text "$menu_text" 30
sleep 0.5
e2e_keys Escape
expect_text_back ESC
e2e_expect_eq "$(e2e_pane cursor_flag)" 1 "the cursor shown after ESC"
run_line 'echo after-menu'
screen_has_line after-menu || e2e_fail "cmd.exe wrote nothing after the menu"
expect_text_back "ESC and a command"

e2e_keys -l 'C:\veltro.exe MAIN'
e2e_keys Enter
e2e_wait_text "$menu_text" 30
sleep 0.5
e2e_keys C-c
e2e_wait_text "veltro: Interrupted" 20
expect_text_back Ctrl+C
screen_has_line after-menu || e2e_fail "the text written before veltro is gone after Ctrl+C"
echo "PASS"
