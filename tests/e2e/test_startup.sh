#!/usr/bin/env bash
# The demo menu starts in a real terminal, shows its boxes in their colours, scrolls and rings,
# and ESC ends it with status 0, the launch batch deleted and the terminal restored.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A menu of 20 items, so that the window can scroll.
{
  printf '20\r\n'
  for i in $(seq 20); do printf 'Item %s \r\nCMD%s\r\nhelp %s\r\n\r\n\r\n\r\n' "$i" "$i" "$i"; done
} >"$E2E_WORK/LONG.mnu"
printf 'old\r\n' >"$E2E_WORK/LONG.bat"
# A save's temporary file left by a process that has ended goes at start-up; one of a process
# that runs stays.
true &
ended=$!
wait "$ended"
printf 'left' >"$E2E_WORK/.veltro-$ended-abcdef"
printf 'being written' >"$E2E_WORK/.veltro-$$-abcdef"
e2e_start "'$VELTRO' long"
e2e_wait_text "Item Box"
[ ! -e "$E2E_WORK/.veltro-$ended-abcdef" ] || e2e_fail "the ended process's temporary file is there"
[ -e "$E2E_WORK/.veltro-$$-abcdef" ] || e2e_fail "the running process's temporary file is gone"
screen=$(e2e_screen)
for caption in "Item Box" "Instructions" "Information Box" "Use the arrow keys (↑ ↓) to"; do
  grep -qF -- "$caption" <<<"$screen" || e2e_fail "no '$caption' on the screen"
done
# The frames whole, every line character in its cell.
e2e_expect_eq "$(sed -n 1p <<<"$screen")" \
  " ╔════════════════Item Box════════════════╗    ╔═════════Instructions═════════╗" \
  "the top row of the Item Box and the Instructions"
e2e_expect_eq "$(sed -n 17p <<<"$screen")" " ╚════════════════════════════════════════╝" \
  "the bottom row of the Item Box"

# The highlight bar is white on magenta, the Instructions panel dark blue on light grey.
colours=$(e2e_screen -e)
# tmux may give the foreground and the background as one SGR sequence or as two in a row.
grep -q $'\e\\[[0-9;]*38;2;255;255;255\\(m\e\\[\\)\\?[0-9;]*48;2;170;0;170' <<<"$colours" ||
  grep -q $'\e\\[[0-9;]*48;2;170;0;170\\(m\e\\[\\)\\?[0-9;]*38;2;255;255;255' <<<"$colours" ||
  e2e_fail "no white-on-magenta highlight bar"
grep -q '48;2;170;170;170' <<<"$colours" || e2e_fail "no light grey Instructions panel"
grep -q '38;2;0;0;85' <<<"$colours" || e2e_fail "no dark blue text"

# Up on the first item rings the bell; Down past row 15 scrolls the window by one item.
e2e_keys Up
e2e_expect_eq "$(e2e_bells)" "1" "bells after Up on the first item"
for _ in $(seq 15); do e2e_keys Down; done
e2e_wait_text "help 16"
screen=$(e2e_screen)
grep -qF "Item 16" <<<"$(sed -n 16p <<<"$screen")" || e2e_fail "row 16 does not show item 16"
grep -qF "Item 2 " <<<"$(sed -n 2p <<<"$screen")" || e2e_fail "row 2 does not show item 2"
e2e_expect_eq "$(e2e_bells)" "1" "bells after scrolling down"

e2e_keys Escape
e2e_expect_end 0 LONG.bat "after ESC"
echo "PASS"
