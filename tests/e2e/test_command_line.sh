#!/usr/bin/env bash
# The command line: help and the version answer with or without a terminal, no name prints
# the usage with status 2, as an unknown option does with or without a terminal, and a name given with its ".mnu" opens that menu file.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

for option in --help -h /?; do
  out=$(cd "$E2E_WORK" && "$VELTRO" "$option" </dev/null 2>"$E2E_DIR/stderr")
  e2e_expect_eq "$?" "0" "exit status of $option"
  e2e_expect_eq "$(head -n 1 <<<"$out")" "Usage: veltro [--mouse | --no-mouse] [--] MENUNAME" "the usage of $option"
  e2e_expect_eq "$(cat "$E2E_DIR/stderr")" "" "standard error of $option"
done
out=$(cd "$E2E_WORK" && "$VELTRO" --version </dev/null)
e2e_expect_eq "$?" "0" "exit status of --version"
grep -qE '^veltro [0-9]+\.[0-9]+\.[0-9]+$' <<<"$out" || e2e_fail "no version: '$out'"

err=$(cd "$E2E_WORK" && "$VELTRO" </dev/null 2>&1 >/dev/null)
e2e_expect_eq "$?" "2" "exit status without a name"
grep -qF "Usage: veltro [--mouse | --no-mouse] [--] MENUNAME" <<<"$err" || e2e_fail "no usage without a name: '$err'"

err=$(cd "$E2E_WORK" && "$VELTRO" --bogus MAIN </dev/null 2>&1 >/dev/null)
e2e_expect_eq "$?" "2" "exit status of an unknown option"
e2e_expect_eq "$(head -n 1 <<<"$err")" "veltro: unknown option --bogus" "the report of --bogus"
grep -qF "Usage: veltro [--mouse | --no-mouse] [--] MENUNAME" <<<"$err" || e2e_fail "no usage: '$err'"

# In a terminal, too.
e2e_start "'$VELTRO' --help"
e2e_expect_eq "$(e2e_wait_exit)" "0" "exit status of --help in a terminal"
e2e_wait_text "Usage: veltro [--mouse | --no-mouse] [--] MENUNAME"
e2e_start "'$VELTRO' --bogus 2>'$E2E_DIR/bogus.err'"
e2e_expect_eq "$(e2e_wait_exit)" "2" "exit status of --bogus in a terminal"
grep -qF "veltro: unknown option --bogus" "$E2E_DIR/bogus.err" || e2e_fail "no report in a terminal"

# "main.mnu" is the menu MAIN; ESC deletes MAIN.bat.
printf 'old\r\n' >"$E2E_WORK/MAIN.bat"
e2e_start "'$VELTRO' main.mnu"
e2e_wait_text "List the files of this folder"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "after ESC in main.mnu"
echo "PASS"
