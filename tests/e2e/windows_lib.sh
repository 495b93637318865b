# Helpers for the tests of veltro.exe under wine, on top of lib.sh.

# windows_drive_c VELTRO_EXE: drive C: of the wine prefix is $E2E_WORK until the script ends,
# with veltro.exe at C:\veltro.exe, wine's own folder reachable in it, and the folder %TEMP%
# names, where cmd.exe keeps what goes through a pipe.
windows_drive_c() {
  [ -d "${WINEPREFIX:-}/dosdevices" ] || e2e_fail "WINEPREFIX is not a wine prefix"
  cp "$1" "$E2E_WORK/veltro.exe"
  ln -s "$WINEPREFIX/drive_c/windows" "$E2E_WORK/windows"
  # Into a file, not a pipe: a wine that starts its services keeps a pipe open.
  wine cmd /c 'echo %TEMP%' </dev/null >"$E2E_DIR/temp.txt" 2>/dev/null
  local temp
  temp=$(tr -d '\r' <"$E2E_DIR/temp.txt")
  [[ $temp == [Cc]:\\* ]] || e2e_fail "wine's %TEMP% is not on drive C: but $temp"
  temp=${temp:3}
  mkdir -p "$E2E_WORK/${temp//\\//}"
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
