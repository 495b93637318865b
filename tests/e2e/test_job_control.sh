#!/usr/bin/env bash
# Ctrl+C and Ctrl+Z under veltro-batch: after Ctrl+C in a program, the question stands on its
# own line below the program's output; Ctrl+Z then fg, again and again, in browse mode, in the
# form and at the launch prompt, brings the menu back drawn, the terminal in raw mode and the
# keys working, under veltro-batch and bare.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Ctrl+C in a program that printed lines: they stay, and the question is on the next line.
# The shell's lines before the menu stand above where the program starts (the launch clears
# the screen), so that a cursor put back where the menu began would land on the program's.
e2e_menu MAIN.mnu "Print and wait" 'echo LINE-1; echo LINE-2; echo LINE-3; touch WAITING; sleep 30'
e2e_start "echo SHELL-1; echo SHELL-2; '$VELTRO_BATCH' START.BAT; echo AFTER-LINE"
e2e_launch 1 "Help of Print and wait"
e2e_wait_file "$E2E_WORK/WAITING"
e2e_wait_text LINE-3
e2e_keys C-c
e2e_wait_text "Terminate batch job (Y/N)?"
e2e_keys -l y
e2e_wait_exit >/dev/null
e2e_wait_text E2E-DONE
lines=$(e2e_screen | grep -v '^$')
expected=$'LINE-1\nLINE-2\nLINE-3\n^C\nTerminate batch job (Y/N)? Y\nAFTER-LINE\nE2E-DONE'
[ "$lines" = "$expected" ] || e2e_fail "the lines after Ctrl+C: '$lines'"

# The stops run in an interactive shell, as a user's: when a job stops, it sets the terminal
# back to its own modes and takes it over at once.
interactive_shell="PS1='PROMPT$ ' bash --norc --noprofile -i"

# run_in_shell COMMAND: types COMMAND at the shell's prompt.
run_in_shell() {
  e2e_keys -l "$1"
  e2e_keys Enter
}

# stop_and_go ROUNDS SHOWN: Ctrl+Z, then fg, ROUNDS times, each time until the menu shows SHOWN
# again on the alternate screen and the terminal is in raw mode (no canonical input, no echo).
stop_and_go() {
  local tty round
  tty=$(e2e_pane pane_tty)
  for round in $(seq "$1"); do
    e2e_keys C-z
    e2e_wait_text "Stopped"
    run_in_shell "clear; fg"
    e2e_wait_until 10 "the menu back after fg $round" raw_menu_shows "$2" "$tty"
  done
}

raw_menu_shows() {
  [ "$(e2e_pane alternate_on)" = 1 ] && e2e_shows "$1" &&
    stty -F "$2" -a | grep -q -- '-icanon' && stty -F "$2" -a | grep -q -- '-echo '
}

# leave_shell: ends the shell once the loop has ended, with the loop's status.
leave_shell() {
  e2e_wait_text 'PROMPT$'
  run_in_shell exit
}

e2e_menu MAIN.mnu "First item" "echo first" "Second item" "echo second"
for command in "'$VELTRO_BATCH' START.BAT" "'$VELTRO' main"; do
  e2e_start "$interactive_shell"
  e2e_wait_text 'PROMPT$'
  run_in_shell "$command"
  e2e_wait_text "Help of First item"
  stop_and_go 100 "Help of First item"
  e2e_keys Down
  e2e_wait_text "Help of Second item"
  e2e_keys Escape
  leave_shell
  e2e_expect_end 0 MAIN.bat "after 100 stops of $command"
done

# In the form and at the launch prompt.
e2e_start "$interactive_shell"
e2e_wait_text 'PROMPT$'
run_in_shell "'$VELTRO_BATCH' START.BAT"
e2e_wait_text "Help of First item"
e2e_keys F2
e2e_wait_text "C - Change highlighted item."
e2e_keys -l c
e2e_wait_text "Command Box"
stop_and_go 5 "Command Box"
e2e_keys -l X
e2e_wait_text "Xirst item"
e2e_keys Escape
e2e_wait_gone "Command Box"
e2e_keys Enter
e2e_wait_text "Press a key when ready."
stop_and_go 5 "Press a key when ready."
e2e_keys Escape
e2e_wait_gone "Press a key when ready."
e2e_wait_text "Help of First item"
e2e_keys Escape
leave_shell
e2e_expect_end 0 MAIN.bat "after the stops in the form and at the prompt"
echo "PASS"
