#!/usr/bin/env bash
# veltro asks the terminal about itself at the start; the answer never reaches what runs after
# veltro, also when veltro ends at once because the menu file does not load. The answer races
# veltro's end, so each menu is tried several times, each followed by a read of what is left.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

printf '1\nTitle\nls\n\n\n\n\n' >"$E2E_WORK/UNIX.mnu"
printf '9\r\nTitle\r\nls\r\n\r\n\r\n\r\n\r\n' >"$E2E_WORK/SHORT.mnu"
for menu in unix short; do
  e2e_start "leaks=0; stops=0; for run in \$(seq 12); do '$VELTRO' $menu 2>/dev/null;
    [ \$? = 1 ] && stops=\$((stops + 1)); left=; read -r -t 0.3 left;
    [ -z \"\$left\" ] || leaks=\$((leaks + 1)); done; echo \"stops[\$stops] leaks[\$leaks]\""
  e2e_expect_eq "$(e2e_wait_exit 30)" "0" "the runs of $menu"
  e2e_screen | grep -qF "stops[12] leaks[0]" ||
    e2e_fail "answers left after $menu: $(e2e_screen | grep -F 'leaks[')"
done

# Under veltro-batch the failure pause holds the report until a key comes: no answer of the
# terminal answers it. Nothing shows that a pause goes on waiting, so a short look follows.
for run in 1 2 3; do
  e2e_start "'$VELTRO_BATCH' UNIX.mnu"
  e2e_wait_text "Press any key to continue"
  sleep 0.3
  [ ! -f "$E2E_DIR/status" ] || e2e_fail "the pause after the failed load did not wait for a key"
  e2e_keys x
  e2e_wait_exit >/dev/null
done
echo "PASS"
