#!/usr/bin/env bash
# Menus of one's own under veltro-batch: a loop named from another folder, by its START.BAT or
# by its menu file, launches and comes back; two loops on one folder run only their own items;
# a folder the user cannot write launches; a sub-menu that does not open returns to its parent
# after the pause; Ctrl+C in the menu ends the loop at once, and Ctrl+C in a program asks
# whether to end it.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

mkdir -p "$E2E_DIR/bin"
cp "$VELTRO" "$E2E_DIR/bin/veltro"
cp "$VELTRO_BATCH" "$E2E_DIR/bin/veltro-batch"
batch="$E2E_DIR/bin/veltro-batch"
alpha=$'\xe0'

# launch ROW TITLE: launches the item TITLE in ROW of a menu made with e2e_menu.
launch() { e2e_launch "$1" "Help of $2"; }

# expect_lines FILE TEXT: FILE holds the lines of TEXT, whatever their line ends.
expect_lines() {
  local lines
  lines=$(tr -d '\r' <"$1" 2>/dev/null)
  [ "$lines" = "$2" ] || e2e_fail "$1 holds '$lines', not '$2'"
}

# The demo named from the root folder, by its loop and by its menu file: C: is the demo's
# folder, a launch comes back, and so does the sub-menu.
for loop in START.BAT MAIN.mnu; do
  e2e_start "cd / && '$batch' '$E2E_WORK/$loop'"
  e2e_launch 4 "it adds the date and time to NOTE.TXT"
  e2e_wait_file "$E2E_WORK/NOTE.TXT"
  e2e_wait_text "Shows the files of the demo folder"
  e2e_launch 6 "Opens the Tools menu"
  e2e_wait_text "Files of this folder, newest first"
  e2e_keys Escape
  e2e_wait_text "Tools (a sub-menu)"
  e2e_wait_text "Shows the files of the demo folder"
  e2e_keys Escape
  e2e_expect_end 0 MAIN.bat "of the loop of $loop"
  rm "$E2E_WORK/NOTE.TXT"
done

# A sub-menu whose menu file is missing: veltro's failure is told, and after a key the parent
# menu comes back. Ctrl+C in the menu then ends the loop at once.
e2e_menu MAIN.mnu "Broken" "BROKEN$alpha" "Wait for GO" \
  'touch WAITING; while [ ! -e GO ]; do sleep 0.05; done; echo wait >> RAN.TXT' \
  "Second item" "echo second>>RAN.TXT"
e2e_start "'$batch' START.BAT"
launch 1 "Broken"
e2e_wait_text "ended with status 1. Press any key to continue . . ."
e2e_shows "Help of Broken" && e2e_fail "the parent menu came back before a key"
e2e_keys -l x
e2e_wait_text "Help of Broken"
e2e_keys C-c
e2e_expect_end 130 MAIN.bat "after Ctrl+C in the menu"
e2e_shows '"veltro MAIN" ended' && e2e_fail "Ctrl+C in the menu was told as a failure"

# wait_item: waits until the item "Wait for GO" runs.
wait_item() {
  e2e_wait_file "$E2E_WORK/WAITING"
  rm "$E2E_WORK/WAITING"
}

# Ctrl+C in a program: N goes on and the menu comes back, Y ends the loop.
e2e_start "'$batch' START.BAT"
launch 2 "Wait for GO"
wait_item
e2e_keys C-c
e2e_wait_text "Terminate batch job (Y/N)?"
e2e_keys -l n
e2e_wait_text "Help of Broken"
launch 2 "Wait for GO"
wait_item
e2e_keys C-c
e2e_wait_text "Terminate batch job (Y/N)?"
e2e_keys -l y
e2e_expect_end 130 MAIN.bat "after Y to Terminate batch job"
[ ! -e "$E2E_WORK/RAN.TXT" ] || e2e_fail "the item ran on after Ctrl+C"

# Two loops on one folder, in two terminals with a runtime folder each: the first waits in its
# item while the second launches its own and leaves with ESC; the first then comes back to its
# menu. Each ran only the item it chose.
second_dir=$E2E_DIR/second
mkdir -p "$second_dir/runtime"
second_socket=$E2E_SOCKET-second
trap 'tmux -L "$second_socket" kill-server 2>/dev/null; e2e_cleanup' EXIT
# second COMMAND...: a helper of lib.sh on the second terminal.
second() {
  local socket=$E2E_SOCKET dir=$E2E_DIR runtime=$E2E_RUNTIME
  E2E_SOCKET=$second_socket E2E_DIR=$second_dir E2E_RUNTIME=$second_dir/runtime
  "$@"
  local status=$?
  E2E_SOCKET=$socket E2E_DIR=$dir E2E_RUNTIME=$runtime
  return $status
}
e2e_start "'$batch' START.BAT"
launch 2 "Wait for GO"
wait_item
second e2e_start "'$batch' START.BAT"
second launch 3 "Second item"
second e2e_wait_text "Help of Broken"
expect_lines "$E2E_WORK/RAN.TXT" "second"
second e2e_keys Escape
second e2e_expect_end 0 MAIN.bat "of the second loop"
touch "$E2E_WORK/GO"
e2e_wait_text "Help of Broken"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "of the first loop"
expect_lines "$E2E_WORK/RAN.TXT" $'second\nwait'

# A folder that the user cannot write: its loop launches and comes back. Root may write
# anywhere, so the loop then runs as nobody.
shared=$E2E_DIR/shared
mkdir -p "$shared" "$E2E_DIR/tmp"
chmod 1777 "$E2E_DIR/tmp"
chmod 755 "$E2E_DIR"
e2e_menu NOTE.mnu "Note elsewhere" 'echo ran >> "$TMPDIR/RAN.TXT"'
sed 's/MAIN/NOTE/g' "$E2E_WORK/START.BAT" >"$shared/START.BAT"
mv "$E2E_WORK/NOTE.mnu" "$shared/NOTE.mnu"
chmod 555 "$shared"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: the read-only folder needs setpriv as root"; exit 0; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
e2e_start "TMPDIR='$E2E_DIR/tmp' ${as_user[*]} '$batch' '$shared/START.BAT'"
launch 1 "Note elsewhere"
e2e_wait_file "$E2E_DIR/tmp/RAN.TXT"
e2e_wait_text "Help of Note elsewhere"
e2e_keys Escape
e2e_expect_end 0 NOTE.bat "of the loop in a folder it cannot write"
[ -z "$(ls -A "$E2E_DIR/tmp" | grep -v RAN.TXT)" ] || e2e_fail "a private folder is left in TMPDIR"
chmod 755 "$shared"
echo "PASS"
