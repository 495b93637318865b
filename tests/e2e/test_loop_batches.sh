#!/usr/bin/env bash
# Only the loop's own batch files run as its launch batches: a MAIN.bat that another user puts
# in a shared folder (mode 1777) before the loop starts (dated in the future) or while it runs
# is never run, and ESC ends the loop at once; a bare veltro in a second terminal that launches
# in the same folder does not run its item in the first terminal's loop. A private folder left
# behind by a veltro-batch killed with its watcher is removed by the next run.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# expect_lines FILE TEXT: FILE holds the lines of TEXT, whatever their line ends.
expect_lines() {
  local lines
  lines=$(tr -d '\r' <"$1" 2>/dev/null)
  [ "$lines" = "$2" ] || e2e_fail "$1 holds '$lines', not '$2'"
}

# A shared folder that everybody may add files to, with a menu and its loop that only their
# owner may change.
shared=$E2E_DIR/shared
mkdir -m 1777 "$shared"
chmod 755 "$E2E_DIR"
e2e_menu MAIN.mnu "Mine" "echo mine>> RAN.TXT"
mv "$E2E_WORK/MAIN.mnu" "$shared/MAIN.mnu"
cp "$E2E_WORK/START.BAT" "$shared/START.BAT"
chmod 644 "$shared/MAIN.mnu" "$shared/START.BAT"

# plant AGE: the user nobody (this user when the test does not run as root) writes MAIN.bat
# into the shared folder, dated AGE (as touch -d reads it).
plant() {
  local as_other=()
  if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  "${as_other[@]}" sh -c "printf 'id > PWNED.txt\r\n' > '$shared/MAIN.bat' &&
    touch -d '$1' '$shared/MAIN.bat'" || e2e_fail "cannot plant MAIN.bat"
}

# The loop in the shared folder: one launch, then ESC ends the loop at once.
run_shared_loop() {
  e2e_start "cd '$shared' && '$VELTRO_BATCH' START.BAT"
  e2e_wait_text "Help of Mine"
  [ "$1" = during ] && plant now
  e2e_launch 1 "Help of Mine"
  e2e_wait_file "$shared/RAN.TXT"
  e2e_wait_text "Help of Mine"
  e2e_keys Escape
  e2e_expect_end 0 MAIN.bat "of the loop with a MAIN.bat planted $1 it"
  [ ! -e "$shared/PWNED.txt" ] || e2e_fail "the MAIN.bat planted $1 the loop ran"
  expect_lines "$shared/RAN.TXT" "mine"
  [ -e "$shared/MAIN.bat" ] || e2e_fail "the planted MAIN.bat is gone"
  rm -f "$shared/RAN.TXT" "$shared/MAIN.bat"
}
plant "tomorrow"
run_shared_loop before
run_shared_loop during

# Two terminals on one folder: b runs veltro bare and launches, which leaves its launch batch
# in the folder; a's loop then runs only its own item, and ESC ends it.
e2e_menu MAIN.mnu "Mine" "echo mine>> RAN.TXT" "Theirs" "echo theirs>> THEIRS.TXT"
e2e_start "'$VELTRO_BATCH' START.BAT"
e2e_wait_text "Help of Mine"
E2E_SESSION=b e2e_start "'$VELTRO' MAIN"
E2E_SESSION=b e2e_launch 2 "Help of Theirs"
[ "$(E2E_SESSION=b e2e_wait_exit)" = 0 ] || e2e_fail "the bare veltro did not launch"
[ -e "$E2E_WORK/MAIN.bat" ] || e2e_fail "the bare veltro left no launch batch"
e2e_launch 1 "Help of Mine"
e2e_wait_file "$E2E_WORK/RAN.TXT"
e2e_wait_text "Help of Mine"
e2e_keys Escape
e2e_wait_exit >/dev/null
rm "$E2E_WORK/MAIN.bat" || e2e_fail "the bare veltro's launch batch is gone"
e2e_expect_end 0 MAIN.bat "of the loop beside a bare veltro"
[ ! -e "$E2E_WORK/THEIRS.TXT" ] || e2e_fail "the other terminal's launch ran in the loop"
expect_lines "$E2E_WORK/RAN.TXT" "mine"

# children PID: the processes whose parent is PID.
children() {
  local stat fields parent
  for stat in /proc/[0-9]*/stat; do
    # The fields after the command's closing parenthesis: the state, then the parent.
    fields=$(sed 's/.*) //' "$stat" 2>/dev/null) || continue
    read -r _ parent _ <<<"$fields"
    [ "$parent" = "$1" ] && basename "$(dirname "$stat")"
  done
}

# child_named PID NAME: the child of PID whose command is NAME.
child_named() {
  local child
  for child in $(children "$1"); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$2" ] && echo "$child" && return
  done
  e2e_fail "no process $2 under $1"
}

# veltro-batch and its watcher killed by SIGKILL leave the private folder behind; the next run
# removes it.
e2e_start "'$VELTRO_BATCH' START.BAT"
e2e_wait_text "Help of Mine"
folders=("$E2E_RUNTIME"/veltro-batch-*)
[ ${#folders[@]} = 1 ] && [ -d "${folders[0]}" ] || e2e_fail "not one private folder: ${folders[*]}"
left=${folders[0]}
batch_pid=$(child_named "$(e2e_pane pane_pid)" veltro-batch)
watcher_pid=$(child_named "$batch_pid" veltro-batch)
veltro_pid=$(child_named "$batch_pid" veltro)
kill -KILL "$watcher_pid" "$batch_pid"
e2e_expect_eq "$(e2e_wait_exit)" 137 "exit status of the killed veltro-batch"
# The menu it ran is still there: ESC ends it.
e2e_keys Escape
e2e_wait_until 10 "the menu of the killed veltro-batch did not end" test ! -e "/proc/$veltro_pid"
sleep 0.2
[ -d "$left" ] || e2e_fail "the private folder went with its killed owner"
e2e_start "'$VELTRO_BATCH' START.BAT"
e2e_wait_text "Help of Mine"
[ ! -e "$left" ] || e2e_fail "the next run left the private folder $left"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "of the run after the killed one"
echo "PASS"
