#!/usr/bin/env bash
# Edit mode in a real terminal: an item is added after the first, another changed, a third
# deleted; after a restart the menu shows the edited items and the menu file holds them.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

printf ' 3\r\nAlpha\r\nALPHA.EXE\r\nAlpha help\r\n\r\n\r\n\r\nBeta\r\nBETA.EXE\r\nBeta help\r\n\r\n\r\n\r\nGamma\r\nGAMMA.EXE\r\nGamma help\r\n\r\n\r\n\r\n' \
  >"$E2E_WORK/EDIT.mnu"
e2e_start "'$VELTRO' edit"
e2e_wait_text "Item Box"

# F2 then A: add after Alpha; any key but M makes an ordinary item. The form runs in the
# Command Box while the Instructions panel is pink.
e2e_open_add_form
grep -q '48;2;255;0;170' <<<"$(e2e_screen -e)" || e2e_fail "the Instructions panel is not pink"
e2e_keys -l Delta
e2e_keys Tab
e2e_keys -l DELTA.EXE
e2e_wait_text "DELTA.EXE"
e2e_keys Escape
e2e_wait_gone "Command Box"
e2e_wait_text "Use the arrow keys"

# Down onto Beta and change its title.
e2e_keys Down
e2e_wait_text "Beta help"
e2e_keys F2
e2e_wait_text "C - Change highlighted item."
e2e_keys -l z
e2e_keys -l c
e2e_wait_text "Command Box"
e2e_keys -l Bravo
e2e_keys Escape
e2e_wait_gone "Command Box"
e2e_wait_text "Use the arrow keys"

# Down onto Gamma and delete it.
e2e_keys Down
e2e_wait_text "Gamma help"
e2e_keys F2
e2e_wait_text "C - Change highlighted item."
e2e_keys -l d
e2e_wait_text "Press any key if you"
e2e_keys -l y
e2e_wait_gone "Press any key if you"
e2e_wait_text "Use the arrow keys"
e2e_expect_eq "$(e2e_bells)" "1" "bells while editing (the refused z)"
e2e_keys Escape
e2e_expect_eq "$(e2e_wait_exit)" "0" "exit status after ESC"

expected=$(printf ' 3\r\nAlpha\r\nALPHA.EXE\r\nAlpha help\r\n\r\n\r\n\r\nDelta\r\nDELTA.EXE\r\n \r\n \r\n \r\n \r\nBravo\r\nBETA.EXE\r\nBeta help\r\n\r\n\r\n\r\n' | od -c)
e2e_expect_eq "$(od -c <"$E2E_WORK/EDIT.mnu")" "$expected" "the menu file after editing"

# A new run, in a new terminal, reads the edited menu file.
e2e_start "'$VELTRO' edit"
e2e_wait_text "Item Box"
screen=$(e2e_screen)
for row in "2 Alpha" "3 Delta" "4 Bravo"; do
  grep -qF "${row#* }" <<<"$(sed -n "${row%% *}p" <<<"$screen")" ||
    e2e_fail "row ${row%% *} does not show ${row#* }"
done
grep -qF "Gamma" <<<"$screen" && e2e_fail "the deleted item is still listed"
e2e_keys Escape
e2e_expect_eq "$(e2e_wait_exit)" "0" "exit status of the second run"
echo "PASS"
