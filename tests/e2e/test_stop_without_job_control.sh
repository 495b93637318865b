#!/usr/bin/env bash
# Ctrl+Z where the stop cannot happen: a command that a terminal multiplexer, ssh or a login
# starts has no job control, its process group being the session leader's (as here, where the
# terminal's bash runs its commands without job control), and the kernel drops every stop of it.
# The menu keeps the terminal, rings the refusal tone and goes on: while browsing, in the form
# and at the launch prompt, bare and under veltro-batch's loop.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

mkdir -p "$E2E_DIR/bin"
cp "$VELTRO" "$E2E_DIR/bin/veltro"
cp "$VELTRO_BATCH" "$E2E_DIR/bin/veltro-batch"
e2e_menu STOP.mnu Alpha ALPHA.EXE Beta BETA.EXE

# refused_stop BELLS WHAT: Ctrl+Z rings the tone (BELLS in all so far), and the menu still owns
# the terminal.
refused_stop() {
  e2e_keys C-z
  e2e_expect_eq "$(e2e_bells)" "$1" "bells after Ctrl+Z $2"
  e2e_expect_eq "$(e2e_pane alternate_on)$(e2e_mouse_mode)" "111" "the menu's modes $2"
}

e2e_start "'$E2E_DIR/bin/veltro' stop"
e2e_wait_text "Help of Alpha"
refused_stop 1 "while browsing"
e2e_keys Down
e2e_wait_text "Help of Beta"

e2e_open_add_form
refused_stop 2 "in the form"
e2e_keys -l Gamma
e2e_wait_text "Gamma"
e2e_keys Escape
e2e_wait_gone "Command Box"

e2e_keys Enter
e2e_wait_text "Press a key when ready."
refused_stop 3 "at the launch prompt"
e2e_keys Escape
e2e_wait_gone "Press a key when ready."
e2e_keys Escape
e2e_expect_end 0 STOP.bat "after the refused stops"
grep -qF "Gamma" "$E2E_WORK/STOP.mnu" || e2e_fail "the item typed after Ctrl+Z was not saved"

e2e_start "'$E2E_DIR/bin/veltro-batch' START.BAT"
e2e_wait_text "Item Box"
refused_stop 1 "in veltro-batch's loop"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "of the loop after a refused stop"
echo "PASS"
