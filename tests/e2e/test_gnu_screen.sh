#!/usr/bin/env bash
# veltro inside GNU screen (itself inside tmux, which the tests read): one ESC leaves the menu;
# ESC then a letter at the launch prompt cancels, also with the mouse on, where screen holds the
# ESC back and sends it together with the letter; 24-bit colours that the terminal outside
# offers are not sent to screen, which drops them, and TERM=screen gets the 16 colours; with
# TERM=xterm-256color and XTERM_VERSION set inside screen no repeats are sent, which screen
# ignores: the menu shows as it does in tmux alone; after Ctrl+C in a program under veltro-batch
# the question stands on its own line below the program's output.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
command -v screen >/dev/null || e2e_fail "GNU screen is not installed"

mkdir -m 700 "$E2E_DIR/screens"
printf 'startup_message off\nhardstatus off\nvbell off\n' >"$E2E_DIR/screenrc"

# in_screen COMMAND [SCREEN-OPTION...]: the command line that runs COMMAND in GNU screen, in a
# session of this test's own; COMMAND's exit status lands in $E2E_DIR/inner-status.
in_screen() {
  local command=$1
  shift
  rm -f "$E2E_DIR/inner-status"
  printf '%s\necho $? > "%s/inner-status"\n' "$command" "$E2E_DIR" >"$E2E_DIR/inner.sh"
  echo "SCREENDIR='$E2E_DIR/screens' screen -c '$E2E_DIR/screenrc' $* -S veltro-e2e-$$" \
    "bash '$E2E_DIR/inner.sh'"
}

# expect_inner_end STATUS WHAT: the command inside screen ended with STATUS and wrote no launch
# batch, and screen has ended.
expect_inner_end() {
  e2e_wait_file "$E2E_DIR/inner-status"
  e2e_expect_eq "$(cat "$E2E_DIR/inner-status")" "$1" "the exit status $2"
  e2e_wait_exit >/dev/null
  [ ! -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "a launch batch was written $2"
}

# One ESC leaves, with the mouse off by default.
e2e_start "$(in_screen "'$VELTRO' main")"
e2e_wait_text "List the files of this folder"
e2e_keys Escape
expect_inner_end 0 "after one ESC in screen"

# ESC then a letter at the launch prompt cancels, the letter sent with the ESC; with --mouse,
# screen holds the ESC until the letter comes and sends both in one piece.
for option in "" --mouse; do
  e2e_start "$(in_screen "'$VELTRO' $option main")"
  e2e_wait_text "List the files of this folder"
  e2e_keys Enter
  e2e_wait_text "Press a key when ready."
  e2e_keys Escape n
  e2e_wait_gone "Press a key when ready."
  e2e_wait_text "List the files of this folder"
  [ ! -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "ESC then n launched ${option:-without --mouse}"
  e2e_keys Escape
  [ -z "$option" ] || e2e_keys -l q  # screen sends the held ESC with the next key
  expect_inner_end 0 "after ESC then n at the prompt ${option:-without --mouse}"
done

# COLORTERM=truecolor comes from the terminal outside: no 24-bit colours; TERM=screen, whose
# terminfo has 8 colours, gets the 16 standard ones, TERM=screen-256color the 256.
for term in screen screen-256color; do
  E2E_COLORTERM=truecolor e2e_start "$(in_screen "TERM=$term '$VELTRO' main")"
  e2e_wait_text "List the files of this folder"
  colours=$(e2e_screen -e)
  grep -qE $'\e\\[[0-9;]*[34]8;2;' <<<"$colours" && e2e_fail "24-bit colours in screen as $term"
  if [ "$term" = screen ]; then
    grep -qE $'\e\\[[0-9;]*[34]8;5;' <<<"$colours" && e2e_fail "256 colours in screen as $term"
    grep -qE $'\e\\[([0-9;]*;)?4[0-7](;[0-9;]*)?m' <<<"$colours" ||
      e2e_fail "no standard background colour in screen as $term"
  else
    grep -qE $'\e\\[[0-9;]*48;5;' <<<"$colours" || e2e_fail "no 256 colours in screen as $term"
  fi
  e2e_keys Escape
  expect_inner_end 0 "after ESC in screen as $term"
done

# TERM=xterm-256color and XTERM_VERSION inside screen: the menu, and the menu after moving the
# highlight, show in screen as in tmux alone, box lines and all.
screens=()
for where in tmux screen; do
  command="XTERM_VERSION='XTerm(379)' '$VELTRO' main"
  [ "$where" = tmux ] || command=$(in_screen "TERM=xterm-256color $command")
  e2e_start "$command"
  e2e_wait_text "List the files of this folder"
  e2e_keys Down
  e2e_wait_text "Shows the date and the time of this machine"
  e2e_keys Down
  e2e_wait_gone "Shows the date and the time of this machine"
  screens+=("$(e2e_screen)")
  e2e_keys Escape
  e2e_wait_exit >/dev/null
done
e2e_expect_eq "${screens[1]}" "${screens[0]}" "the menu inside screen as xterm-256color"

# Ctrl+C in a program under veltro-batch: the question stands below the program's lines.
e2e_menu MAIN.mnu "Print and wait" 'echo LINE-1; echo LINE-2; touch WAITING; sleep 30'
e2e_start "$(in_screen "echo SHELL-1; '$VELTRO_BATCH' START.BAT")"
e2e_launch 1 "Help of Print and wait"
e2e_wait_file "$E2E_WORK/WAITING"
e2e_wait_text LINE-2
e2e_keys C-c
e2e_wait_text "Terminate batch job (Y/N)?"
lines=$(e2e_screen | grep -v '^$')
e2e_expect_eq "$lines" $'LINE-1\nLINE-2\n^C\nTerminate batch job (Y/N)?' "the lines after Ctrl+C in screen"
e2e_keys -l y
expect_inner_end 130 "after Y to Terminate batch job in screen"
echo "PASS"
