#!/usr/bin/env bash
# The mouse in a real terminal, with raw SGR mouse reports as a terminal sends them: the wheel
# scrolls, a click moves the highlight, a double click brings up the launch prompt, where a
# click does not launch. Mouse reporting is on while the menu runs and off after every way
# out (e2e_expect_restored checks it): ESC, a launch, a stop, each ending signal, an ignored
# SIGPIPE and a suspension; --no-mouse and VELTRO_MOUSE=0 leave it off.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A menu of 20 items whose help line names the item, so that the Information Box tells which
# item is highlighted.
write_long() {
  printf '20\r\n'
  for i in $(seq 20); do printf 'Item %s\r\nCMD%s\r\nhelp %s\r\n\r\n\r\n\r\n' "$i" "$i" "$i"; done
}
write_long >"$E2E_WORK/LONG.mnu"

# sgr CODE COLUMN ROW FINAL: an SGR mouse report (M a press or a wheel notch, m a release).
sgr() { printf '\e[<%s;%s;%s%s' "$1" "$2" "$3" "$4"; }
click() { sgr 0 10 "$1" M && sgr 0 10 "$1" m; }
send() { e2e_keys -l "$1"; }
wheel_down() { send "$(sgr 65 60 10 M)"; }
wheel_up() { send "$(sgr 64 60 10 M)"; }
highlighted() { e2e_wait_text "║help $1 " 5; }

start_long() {
  e2e_start "${1:-} '$VELTRO' ${2:-} long 2>'$E2E_DIR/stderr'"
  e2e_wait_text "Item Box"
}
veltro_pid() { pgrep -P "$(e2e_pane pane_pid)"; }

start_long
e2e_expect_eq "$(e2e_mouse_mode)" "11" "mouse reporting while the menu runs"

# The wheel: one item per notch.
for _ in 1 2 3; do wheel_down; done
highlighted 4
wheel_up
highlighted 3

# A click on the row of item 7 moves the highlight there.
send "$(click 8)"
highlighted 7

# The wheel scrolls the window like Down, and rings at the end of the list.
for _ in $(seq 13); do wheel_down; done
highlighted 20
e2e_expect_eq "$(e2e_bells)" "0" "bells before the end of the list"
wheel_down
e2e_expect_eq "$(e2e_bells)" "1" "bells after a notch past the end"
screen=$(e2e_screen)
grep -qF "Item 6 " <<<"$(sed -n 2p <<<"$screen")" || e2e_fail "row 2 does not show item 6"

# A click on a row of the scrolled window.
send "$(click 2)"
highlighted 6

# A double click brings up the prompt; clicks at the prompt do not launch.
send "$(click 3)$(click 3)"
e2e_wait_text "Press a key when ready."
highlighted 7
send "$(click 3)$(click 3)$(click 12)"

# ESC at the prompt, then ESC: the end, with mouse reporting off and no launch batch, which a
# click at the prompt would have written.
e2e_keys Escape
e2e_wait_gone "Press a key when ready."
e2e_keys Escape
e2e_expect_end 0 LONG.bat "after clicks at the prompt and ESC"

# A launch by a double click and a key.
start_long
send "$(click 4)"
highlighted 3
send "$(click 4)"
e2e_wait_text "Press a key when ready."
e2e_keys x
e2e_expect_eq "$(e2e_wait_exit)" "0" "exit status after a launch"
e2e_expect_restored
grep -qF "CMD3" "$E2E_WORK/LONG.bat" || e2e_fail "the launch batch does not run item 3"
rm -f "$E2E_WORK/LONG.bat"

# A stop: a deletion cannot save the menu file, which became a folder meanwhile.
start_long
rm "$E2E_WORK/LONG.mnu"
mkdir "$E2E_WORK/LONG.mnu"
e2e_keys F2 D y
e2e_expect_eq "$(e2e_wait_exit)" "1" "exit status of a stop"
grep -qF "(LONG.mnu)" "$E2E_DIR/stderr" || e2e_fail "the stop said: $(cat "$E2E_DIR/stderr")"
e2e_expect_restored
rmdir "$E2E_WORK/LONG.mnu"
write_long >"$E2E_WORK/LONG.mnu"

# Each ending signal: Ctrl+C and Ctrl+\ from the keyboard, the others sent; the exit status is
# 128 + the signal, as a shell reports it.
for ending in C-c "C-\\" TERM HUP USR1 USR2 ALRM VTALRM PROF; do
  case $ending in
    C-c) status=$((128 + $(kill -l INT))) ;;
    C-*) status=$((128 + $(kill -l QUIT))) ;;
    *) status=$((128 + $(kill -l "$ending"))) ;;
  esac
  start_long
  case $ending in
    C-*) e2e_keys "$ending" ;;
    *) kill -"$ending" "$(veltro_pid)" ;;
  esac
  e2e_expect_eq "$(e2e_wait_exit)" "$status" "exit status after $ending"
  e2e_expect_restored
done

# SIGPIPE is ignored (a write to a closed pipe reports its failure instead): the menu goes on,
# keys still work, and ESC ends it as always.
start_long
kill -PIPE "$(veltro_pid)"
e2e_keys Down
highlighted 2
e2e_keys Escape
e2e_expect_end 0 LONG.bat "after SIGPIPE and ESC"

# Ctrl+Z under a shell with job control (set -m): stopped, the terminal is given back with
# mouse reporting off; on again when the shell's fg continues it (after a line read meanwhile).
e2e_start "set -m; '$VELTRO' long; read -r; fg"
e2e_wait_text "Item Box"
e2e_keys C-z
given_back() { [ "$(e2e_mouse_mode)$(e2e_pane alternate_on)" = 000 ]; }
e2e_wait_until 10 "mouse reporting or the alternate screen still on after Ctrl+Z" given_back
e2e_keys Enter
e2e_wait_text "Item Box"
e2e_expect_eq "$(e2e_mouse_mode)" "11" "mouse reporting after going on"
e2e_keys Escape
e2e_expect_end 0 LONG.bat "after Ctrl+Z and ESC"

# --no-mouse and VELTRO_MOUSE=0 leave reporting off.
for way in "--no-mouse" "VELTRO_MOUSE=0"; do
  case $way in
    --*) start_long "" "$way" ;;
    *) start_long "env $way" ;;
  esac
  e2e_expect_eq "$(e2e_mouse_mode)" "00" "mouse reporting with $way"
  e2e_keys Escape
  e2e_expect_end 0 LONG.bat "with $way"
done
echo "PASS"
