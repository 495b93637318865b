# Helpers for the tests of veltro.exe under wine, on top of lib.sh.

# windows_drive_c VELTRO_EXE: drive C: of the wine prefix is $E2E_WORK until the script ends,
# with veltro.exe at C:\veltro.exe and wine's own folder reachable in it.
windows_drive_c() {
  [ -d "${WINEPREFIX:-}/dosdevices" ] || e2e_fail "WINEPREFIX is not a wine prefix"
  cp "$1" "$E2E_WORK/veltro.exe"
  ln -s "$WINEPREFIX/drive_c/windows" "$E2E_WORK/windows"
  WINDOWS_DRIVE_C=$WINEPREFIX/dosdevices/c:
  trap windows_give_drive_back EXIT
  wineserver -k 2>/dev/null || true
  ln -sfn "$E2E_WORK" "$WINDOWS_DRIVE_C"
}

windows_give_drive_back() {
  wineserver -k 2>/dev/null || true
  ln -sfn ../drive_c "$WINDOWS_DRIVE_C"
  e2e_cleanup
}
