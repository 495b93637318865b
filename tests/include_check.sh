#!/usr/bin/env bash
# The portable code includes no system header and no back-end header: the core of the platform
# (the files of src/platform, its back-end folders aside), the store, the screen, browsing, the
# editor, the launcher and the shell. With <...> only the C++ standard library comes in (its
# headers have neither a dot nor a slash in their names), and of it not <csignal>: signals
# belong to the back ends. Usage: include_check.sh SOURCE_DIR (the folder that holds src/).
set -u
root=${1:?usage: include_check.sh SOURCE_DIR}

forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*(<[^>]*[./][^>]*>|<csignal>|"platform/(posix|windows)/)'
status=0
for folder in platform store screen browse editor launcher shell; do
  depth=()
  [ "$folder" = platform ] && depth=(-maxdepth 1)
  files=$(find "$root/src/$folder" "${depth[@]}" -type f 2>/dev/null | sort)
  if [ -z "$files" ]; then
    echo "include_check: no source files in src/$folder" >&2
    status=1
    continue
  fi
  while IFS= read -r file; do
    if grep -HnE "$forbidden" "$file" >&2; then status=1; fi
  done <<<"$files"
done
[ $status -eq 0 ] || echo "include_check: the lines above bring system or back-end headers into portable code" >&2
exit $status
