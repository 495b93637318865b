#!/usr/bin/env bash
# The launcher loop with items a user writes: batch files in a folder and on another drive come
# back to the menu, shell lines reach the shell with their percent signs, echo writes its text
# as DOS does, sub-menu names never reach a shell (those the form refuses are refused at the
# prompt), a failing item waits for a key and is named as the menu holds it, and a menu named
# after its own loop leaves it alone.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

mkdir -p "$E2E_DIR/bin"
cp "$VELTRO" "$E2E_DIR/bin/veltro"
cp "$VELTRO_BATCH" "$E2E_DIR/bin/veltro-batch"

alpha=$'\xe0'
host_alpha=$'\xce\xb1'

# launch ROW TITLE [PROMPT]: launches the item TITLE in ROW of a menu made with e2e_menu.
launch() { e2e_launch "$1" "Help of $2" "${@:3}"; }

# wait_lines FILE COUNT: waits until FILE has COUNT lines.
has_lines() { [ "$(wc -l <"$1" 2>/dev/null)" = "$2" ]; }
wait_lines() { e2e_wait_until 10 "$1 never had $2 lines" has_lines "$1" "$2"; }

expect_file() {
  [ "$(cat "$1" 2>/dev/null)" = "$2" ] || e2e_fail "$1 holds '$(cat "$1" 2>/dev/null)', not '$2'"
}

# Sub-menus whose names a shell would take for commands; their own menus exist, each with one
# item.
submenus=('Q;touch${IFS}P' '$(touch${IFS}P)' 'a>P' '`touch${IFS}P`')
for name in "${submenus[@]}"; do
  e2e_menu "$name$host_alpha$host_alpha.mnu" "Inside $name" "true"
done
e2e_menu MAIN.mnu \
  "Batch in a folder" 'C:\UTIL\Y.BAT' \
  "Batch on drive D" 'D:\GAMES\X.BAT' \
  "Shell line" 'cd .. && pwd > work/WHERE.TXT; echo $HOME >> work/WHERE.TXT' \
  "Note" "echo Don't panic > NOTE.TXT" \
  "Failing" "no-such-program-here" \
  "Sub 1" "${submenus[0]}$alpha" "Sub 2" "${submenus[1]}$alpha" \
  "Sub 3" "${submenus[2]}$alpha" "Sub 4" "${submenus[3]}$alpha" \
  "Failing in a folder" 'C:\UTIL\FAIL.COM 3' "Failing batch" 'C:\UTIL\F.BAT'
mkdir -p "$E2E_WORK/UTIL" "$E2E_DIR/d/GAMES"
printf '#!/bin/sh\nexit "$1"\n' >"$E2E_WORK/UTIL/FAIL.COM"
chmod +x "$E2E_WORK/UTIL/FAIL.COM"
printf '@FAIL.COM 4\r\n' >"$E2E_WORK/UTIL/F.BAT"
printf '@echo off\r\necho y ran>> Y.TXT\r\n' >"$E2E_WORK/UTIL/Y.BAT"
printf '@echo off\r\necho x ran>> X.TXT\r\n' >"$E2E_DIR/d/GAMES/X.BAT"

e2e_start "'$E2E_DIR/bin/veltro-batch' --drive D='$E2E_DIR/d' START.BAT"
e2e_wait_text "Batch in a folder"

# Batch files come back: twice each, so that the loop surely went round.
for round in 1 2; do
  launch 1 "Batch in a folder"
  wait_lines "$E2E_WORK/UTIL/Y.TXT" $round
  e2e_wait_text "Help of Batch in a folder"
  launch 2 "Batch on drive D" "D: drive and press a key."
  wait_lines "$E2E_DIR/d/GAMES/X.TXT" $round
  e2e_wait_text "Help of Batch in a folder"
done
expect_file "$E2E_WORK/UTIL/Y.TXT" $'y ran\r\ny ran\r'
expect_file "$E2E_DIR/d/GAMES/X.TXT" $'x ran\r\nx ran\r'

launch 3 "Shell line"
e2e_wait_file "$E2E_WORK/WHERE.TXT"
e2e_wait_text "Help of Batch in a folder"
expect_file "$E2E_WORK/WHERE.TXT" "$E2E_DIR"$'\n'"$HOME"

launch 4 "Note"
e2e_wait_file "$E2E_WORK/NOTE.TXT"
e2e_wait_text "Help of Batch in a folder"
expect_file "$E2E_WORK/NOTE.TXT" $'Don\'t panic \r'

# A failing item: its status is told, and the menu waits for a key.
launch 5 "Failing"
e2e_wait_text '"no-such-program-here" ended with status 127. Press any key to continue'
e2e_screen | grep -qF "Item Box" && e2e_fail "the menu came back over the failure"
e2e_keys -l x
e2e_wait_text "Help of Batch in a folder"

# A failing item in a folder is named as the menu holds it, not by its launch batch's line; a
# failing line of a batch file of the user's own is named by that line.
launch 10 "Failing in a folder"
e2e_wait_text '"C:\UTIL\FAIL.COM 3" ended with status 3. Press any key to continue'
e2e_keys -l x
e2e_wait_text "Help of Batch in a folder"
launch 11 "Failing batch"
e2e_wait_text '"FAIL.COM 4" ended with status 4. Press any key to continue'
e2e_keys -l x
e2e_wait_text "Help of Batch in a folder"

# The names the form takes reach their menus; those it refuses (";" and ">") are refused at the
# launch prompt with the tone and a line, the menu stays, and nothing is written for them.
for row in 7 9; do
  launch $row "Sub $((row - 5))"
  e2e_wait_text "Help of Inside"
  e2e_keys Escape
  e2e_wait_text "Help of Batch in a folder"
done
launch 6 "Sub 1" 'Sub-menu name refused:'
e2e_wait_gone 'Sub-menu name refused:'
e2e_keys Down Down
e2e_wait_text "Help of Sub 3"
e2e_keys Enter
e2e_wait_text 'it holds ">"'
e2e_keys -l x
e2e_wait_gone 'Sub-menu name refused:'
e2e_wait_text "Help of Sub 3"
for name in "${submenus[0]}" "${submenus[2]}"; do
  [ -z "$(find "$E2E_DIR" -name "$name$host_alpha.bat")" ] || e2e_fail "a loop batch for $name"
done
[ ! -e "$E2E_WORK/P" ] || e2e_fail "a sub-menu's name ran a command"

e2e_keys Escape
e2e_expect_end 0 MAIN.bat "of the loop"

# A menu named START run by START.BAT: its launch batch lies in the loop's private folder, so
# the launch leaves the loop's own START.BAT alone and the menu comes back. The percent signs of
# an item's command are the program's: they reach it as typed.
e2e_menu START.mnu "Anything" "touch RAN.TXT" "Percent" "printf '%s|' 50% %1 %%x > PCT.TXT"
sed 's/MAIN/START/g' "$E2E_WORK/START.BAT" >"$E2E_DIR/START.BAT"
cp "$E2E_DIR/START.BAT" "$E2E_WORK/START.BAT"
e2e_start "'$E2E_DIR/bin/veltro-batch' START.BAT"
launch 1 "Anything"
e2e_wait_file "$E2E_WORK/RAN.TXT"
e2e_wait_text "Help of Anything"
launch 2 "Percent"
e2e_wait_file "$E2E_WORK/PCT.TXT"
e2e_wait_text "Help of Anything"
expect_file "$E2E_WORK/PCT.TXT" '50%|%1|%%x|'
e2e_keys Escape
e2e_expect_end 0 NO-SUCH.bat "of the loop of START"
cmp -s "$E2E_DIR/START.BAT" "$E2E_WORK/START.BAT" || e2e_fail "START.BAT was replaced"
echo "PASS"
