# Helpers for end-to-end tests: the real binaries in a real terminal (tmux, 80 x 25).
# Usage in a test script:  source "$(dirname "$0")/lib.sh"; e2e_init "$@"
# Then: e2e_start 'COMMAND' | e2e_keys KEYS... | e2e_wait_text TEXT | e2e_screen | e2e_wait_exit
# Each test has a tmux server of its own, so the tests can run at the same time. Keys are sent
# without a pause: wait for what a key shows (e2e_wait_text, e2e_wait_gone, e2e_wait_file)
# before looking at the screen, and before the next key after an Escape, which a byte that
# follows within 40 ms would turn into the start of an escape sequence.
# Each helper works on the terminal named by E2E_SESSION (e2e when unset), so that a test can run
# several programs side by side, each in a terminal of its own.

set -u

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_SOCKET:-}" ]; then
    echo "--- screen ---" >&2
    tmux -L "$E2E_SOCKET" capture-pane -p -t "${E2E_SESSION:-e2e}" >&2 2>/dev/null
  fi
  exit 1
}

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
  rm -rf "$E2E_DIR"
}

# e2e_init VELTRO VELTRO_BATCH EXAMPLES: a fresh copy of the examples in $E2E_WORK.
e2e_init() {
  [ $# -ge 3 ] || e2e_fail "usage: $0 VELTRO VELTRO_BATCH EXAMPLES"
  command -v tmux >/dev/null || e2e_fail "tmux is not installed"
  VELTRO=$1
  VELTRO_BATCH=$2
  EXAMPLES=$3
  E2E_DIR=$(mktemp -d)
  E2E_WORK=$E2E_DIR/work
  E2E_SOCKET=veltro-e2e-$$
  # The runtime folder of the programs started, where veltro-batch makes its private folders.
  E2E_RUNTIME=$E2E_DIR/runtime
  mkdir -p "$E2E_WORK"
  mkdir -m 700 "$E2E_RUNTIME"
  cp -R "$EXAMPLES"/. "$E2E_WORK"/
  trap e2e_cleanup EXIT
}

# e2e_start 'COMMAND': runs COMMAND in $E2E_WORK in a new 80 x 25 terminal. The terminal's
# settings before and after the command land in $E2E_DIR/stty.before and stty.after, its exit
# status in $E2E_DIR/status (each name with "SESSION." in front for a terminal other than e2e).
# A terminal of an earlier e2e_start of the same name is closed first. STY is unset, so that the
# command does not take itself to be in GNU screen when the tests run in it.
e2e_start() {
  local session=${E2E_SESSION:-e2e}
  local files
  files=$(e2e_files)
  tmux -L "$E2E_SOCKET" kill-session -t "$session" 2>/dev/null || true
  rm -f "${files}status" "${files}stty.before" "${files}stty.after"
  cat >"${files}run.sh" <<SCRIPT
cd "$E2E_WORK" || exit 99
stty -g > "${files}stty.before"
$1
echo \$? > "${files}status.tmp"
stty -g > "${files}stty.after"
mv "${files}status.tmp" "${files}status"
printf 'E2E-DONE\n'
exec sleep 600
SCRIPT
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
    "env -u STY TERM=${E2E_TERM:-xterm-256color} COLORTERM=${E2E_COLORTERM:-truecolor} XDG_RUNTIME_DIR=$E2E_RUNTIME bash ${files}run.sh"
  tmux -L "$E2E_SOCKET" set -g status off >/dev/null
  tmux -L "$E2E_SOCKET" set -g escape-time 0 >/dev/null
  tmux -L "$E2E_SOCKET" set -g monitor-bell on >/dev/null
  : >"$E2E_DIR/bells"
  tmux -L "$E2E_SOCKET" set-hook -g alert-bell "run-shell 'echo bell >> $E2E_DIR/bells'"
}

# e2e_files: where the files of the current terminal go, as a prefix of their names.
e2e_files() {
  if [ "${E2E_SESSION:-e2e}" = e2e ]; then
    echo "$E2E_DIR/"
  else
    echo "$E2E_DIR/$E2E_SESSION."
  fi
}

# e2e_bells: how many times the terminal's bell rang since the command started, after a fifth
# of a second for a bell on its way.
e2e_bells() {
  sleep 0.2
  wc -l <"$E2E_DIR/bells" | tr -d ' '
}

# e2e_keys KEY...: tmux send-keys names (Enter, Escape, Down, Up, F2, Tab) or literal text
# with -l first. Returns at once.
e2e_keys() {
  tmux -L "$E2E_SOCKET" send-keys -t "${E2E_SESSION:-e2e}" "$@"
}

# e2e_screen [-e]: the screen as plain text (with -e: with colour escape sequences).
e2e_screen() {
  tmux -L "$E2E_SOCKET" capture-pane -p -t "${E2E_SESSION:-e2e}" "$@"
}

# e2e_wait_until SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; after
# SECONDS (whole seconds) the test fails with WHAT and the screen.
e2e_wait_until() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  e2e_fail "$what (after $seconds s)"
}

# e2e_shows TEXT, e2e_shows_not TEXT: whether the screen shows TEXT now.
e2e_shows() {
  e2e_screen | grep -qF -- "$1"
}

e2e_shows_not() {
  ! e2e_shows "$1"
}

# e2e_wait_text TEXT [SECONDS]: waits until TEXT is on the screen (ten seconds at most).
e2e_wait_text() {
  e2e_wait_until "${2:-10}" "the screen never showed: $1" e2e_shows "$1"
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT is no longer on the screen.
e2e_wait_gone() {
  e2e_wait_until "${2:-10}" "the screen still shows: $1" e2e_shows_not "$1"
}

# e2e_wait_file PATH [SECONDS]: waits for the file to be there.
e2e_wait_file() {
  e2e_wait_until "${2:-10}" "no file $1" test -e "$1"
}

# e2e_wait_exit [SECONDS]: waits for the command to end; prints its exit status.
e2e_wait_exit() {
  e2e_wait_until "${1:-10}" "the command did not end" test -f "$(e2e_files)status"
  cat "$(e2e_files)status"
}

# e2e_menu FILE TITLE COMMAND...: a menu file in $E2E_WORK of these items, each with the one
# help line "Help of TITLE".
e2e_menu() {
  local file=$1
  shift
  {
    printf ' %d\r\n' $(($# / 2))
    while [ $# -gt 0 ]; do
      printf '%s\r\n%s\r\nHelp of %s\r\n\r\n\r\n\r\n' "$1" "$2" "$1"
      shift 2
    done
  } >"$E2E_WORK/$file"
}

# e2e_launch ROW SHOWN [PROMPT]: Down to the item in ROW (1 is the top, highlighted when the menu
# comes back), and once SHOWN (its help) is on the screen, ENTER and a key at the prompt (the
# ready prompt unless PROMPT is given).
e2e_launch() {
  for _ in $(seq $(($1 - 1))); do e2e_keys Down; done
  e2e_wait_text "$2"
  e2e_keys Enter
  e2e_wait_text "${3:-Press a key when ready.}"
  e2e_keys -l x
}

# e2e_open_add_form: F2, then A and any key but M: the form of a new ordinary item after the
# highlighted one.
e2e_open_add_form() {
  e2e_keys F2
  e2e_wait_text "C - Change highlighted item."
  e2e_keys -l a
  e2e_wait_text "Press M if you want to"
  e2e_keys -l x
  e2e_wait_text "Command Box"
}

# e2e_pane FORMAT: a tmux pane variable, such as alternate_on or cursor_flag.
e2e_pane() {
  tmux -L "$E2E_SOCKET" display -p -t "${E2E_SESSION:-e2e}" "#{$1}"
}

e2e_expect_eq() {
  [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"
}

# e2e_mouse_mode: the pane's SGR and button mouse reporting flags, "11" on and "00" off.
e2e_mouse_mode() {
  echo "$(e2e_pane mouse_sgr_flag)$(e2e_pane mouse_standard_flag)"
}

# e2e_expect_restored: the terminal is as it was before the command ran.
e2e_expect_restored() {
  e2e_expect_eq "$(cat "$(e2e_files)stty.after")" "$(cat "$(e2e_files)stty.before")" \
    "terminal settings"
  e2e_expect_eq "$(e2e_pane alternate_on)" "0" "alternate screen left"
  e2e_expect_eq "$(e2e_pane cursor_flag)" "1" "cursor shown"
  e2e_expect_eq "$(e2e_mouse_mode)" "00" "mouse reporting off"
}

# e2e_private NAME: the path of NAME in the private folder of the one veltro-batch that runs,
# there where it stands for C:\ (NAME may name a folder below it).
e2e_private() {
  local folders=("$E2E_RUNTIME"/veltro-batch-*)
  [ ${#folders[@]} = 1 ] && [ -d "${folders[0]}" ] ||
    e2e_fail "not one private folder of veltro-batch: ${folders[*]}"
  echo "${folders[0]}/C/$1"
}

# e2e_expect_end STATUS BATCH WHAT: the command ended with STATUS, its launch batch BATCH (a
# name in $E2E_WORK) is gone, no private folder of veltro-batch is left, and the terminal is as
# it was.
e2e_expect_end() {
  e2e_expect_eq "$(e2e_wait_exit)" "$1" "exit status $3"
  [ ! -e "$E2E_WORK/$2" ] || e2e_fail "the launch batch $2 is still there $3"
  [ -z "$(ls -A "$E2E_RUNTIME")" ] || e2e_fail "a private folder is left $3: $(ls "$E2E_RUNTIME")"
  e2e_expect_restored
}
