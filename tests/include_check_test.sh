#!/usr/bin/env bash
# include_check.sh passes a clean tree and finds each kind of forbidden include in each of the
# portable folders, naming the file; a back end's own system headers are its business.
set -u
check="$(dirname "$0")/include_check.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

make_tree() {
  rm -rf "$tree/src"
  for folder in platform store screen browse editor launcher shell; do
    mkdir -p "$tree/src/$folder"
    printf '#include <string>\n#include "platform/text.h"\n' >"$tree/src/$folder/clean.h"
  done
  mkdir -p "$tree/src/platform/posix" "$tree/src/platform/windows"
  echo '#include <unistd.h>' >"$tree/src/platform/posix/files.cpp"
  echo '#include <windows.h>' >"$tree/src/platform/windows/files.cpp"
}

make_tree
bash "$check" "$tree" 2>/dev/null || fail "a clean tree is refused"

for folder in platform store screen browse editor launcher shell; do
  for line in '#include <unistd.h>' '#include <sys/stat.h>' '#include<termios.h>' \
    '  #  include <poll.h>' '#include <windows.h>' '#include <signal.h>' '#include <csignal>' \
    '#include "platform/posix/terminal_platform.h"' '#include "platform/windows/console.h"'; do
    make_tree
    echo "$line" >>"$tree/src/$folder/clean.h"
    if report=$(bash "$check" "$tree" 2>&1); then
      fail "$line in src/$folder is let through"
    fi
    [[ $report == *"src/$folder/clean.h:3:"* ]] || fail "the report does not name the file: $report"
  done
done

make_tree
rm "$tree/src/screen/clean.h"
bash "$check" "$tree" 2>/dev/null && fail "a missing folder is let through"
echo "include_check finds every forbidden include"
