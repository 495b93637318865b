#!/usr/bin/env bash
# Takes pictures of the demo menu as xterm shows it, on a virtual X display (Xvfb): the
# browsing screen and the item form. Usage: scripts/screenshot.sh [FOLDER] (docs/ by default);
# it writes FOLDER/screenshot-browse.png and FOLDER/screenshot-edit.png and checks that they
# were made. The menu runs in its launcher loop inside tmux, which xterm shows and the script
# drives; it needs no terminal of its own, and gives up on a step that takes over ten seconds.
# VELTRO_BUILD names the build folder (build/ by default), built first if veltro is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs}")
build=$(realpath -m "${VELTRO_BUILD:-build}")

scripts/install-dependencies.sh xvfb xterm imagemagick fonts-dejavu-core
if [ ! -x "$build/veltro" ] || [ ! -x "$build/veltro-batch" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target veltro veltro-batch
fi
mkdir -p "$out"

work=$(mktemp -d)
socket=veltro-screenshot-$$
xvfb_pid=
xterm_pid=
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -z "$xterm_pid" ] || kill "$xterm_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "screenshot: $*" >&2
  exit 1
}

# wait_for WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds, for ten
# seconds at most.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  fail "gave up waiting for $what"
}

# The demo in its launcher loop, in a fresh copy of the examples, in an 80 x 25 tmux session.
mkdir "$work/demo" "$work/bin"
cp -R examples/. "$work/demo/"
cp "$build/veltro" "$build/veltro-batch" "$work/bin/"
tmux -L "$socket" -f /dev/null new-session -d -s demo -x 80 -y 25 -c "$work/demo" \
  "env TERM=xterm-256color COLORTERM=truecolor '$work/bin/veltro-batch' START.BAT"
tmux -L "$socket" set -g status off >/dev/null
tmux -L "$socket" set -g escape-time 0 >/dev/null
# xterm takes 24-bit colours as they are (directColor below).
tmux -L "$socket" set -as terminal-features 'xterm*:RGB' >/dev/null
shows() { tmux -L "$socket" capture-pane -p -t demo | grep -qF -- "$1"; }
wait_for "the menu" shows "Item Box"

# A virtual display on a free number, and xterm on it showing the tmux session.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for "the X display" test -s "$work/display"
display=:$(head -n 1 "$work/display")
DISPLAY=$display xterm -geometry 80x25+0+0 -fa 'DejaVu Sans Mono' -fs 12 -bw 0 -b 0 +sb \
  -bg black -fg grey -xrm 'XTerm*directColor: true' \
  -e sh -c "echo \"\$WINDOWID\" >'$work/window'; exec tmux -L '$socket' attach -t demo" \
  >"$work/xterm.log" 2>&1 &
xterm_pid=$!
wait_for "the xterm window" test -s "$work/window"
window=$(cat "$work/window")
attached() { [ "$(tmux -L "$socket" list-clients | wc -l)" -ge 1 ]; }
wait_for "xterm to attach" attached

# snap NAME: a picture of the xterm window, once it has drawn what tmux shows.
snap() {
  sleep 1
  timeout 20 import -display "$display" -window "$window" -strip "$out/$1"
}

snap screenshot-browse.png
# F2 and C: the item form of the highlighted item.
tmux -L "$socket" send-keys -t demo F2
wait_for "edit mode" shows "C - Change highlighted item."
tmux -L "$socket" send-keys -t demo C
wait_for "the item form" shows "Command Box"
snap screenshot-edit.png
tmux -L "$socket" send-keys -t demo Escape Escape Escape

# Each picture is a PNG of the window's size with the menu's many colours in it.
for picture in screenshot-browse.png screenshot-edit.png; do
  read -r format width height colours < <(identify -format '%m %w %h %k\n' "$out/$picture")
  [ "$format" = PNG ] || fail "$picture is not a PNG"
  if [ "$width" -lt 400 ] || [ "$height" -lt 200 ]; then
    fail "$picture is only $width x $height"
  fi
  [ "$colours" -ge 5 ] || fail "$picture shows only $colours colours"
  echo "screenshot: $out/$picture, $width x $height, $colours colours"
done
