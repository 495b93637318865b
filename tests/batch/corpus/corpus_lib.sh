# What regenerate.sh and compare.sh share: a case's drives copied to a work folder with the
# corpus programs in place, and the answer of a run (its console output and the files left
# behind) written in one form for both interpreters.

# corpus_cases CORPUS [CASE...]: the case folders, all of them when none is named.
corpus_cases() {
  local corpus=$1
  shift
  if [ $# -gt 0 ]; then
    for name in "$@"; do echo "$corpus/$name"; done
  else
    find "$corpus" -mindepth 1 -maxdepth 1 -type d | sort
  fi
}

# corpus_entry CASE: the batch file a case starts with, START.BAT or else T.BAT.
corpus_entry() {
  if [ -f "$1/c/START.BAT" ]; then echo START.BAT; else echo T.BAT; fi
}

# corpus_drives CASE: the letters of the case's drives (c, and a and d where it has them).
corpus_drives() {
  local drive
  for drive in c a d; do
    [ -d "$1/$drive" ] && echo "$drive"
  done
  return 0
}

# corpus_prepare CASE WORK PROGRAM: copies the case's drives into WORK and puts PROGRAM in the
# place of every .EXE and .COM file (they are empty in the corpus).
corpus_prepare() {
  local case=$1 work=$2 program=$3 drive
  for drive in $(corpus_drives "$case"); do
    cp -r "$case/$drive" "$work/$drive"
  done
  find "$work" -type f \( -iname '*.exe' -o -iname '*.com' \) -print0 |
    while IFS= read -r -d '' file; do
      cp "$program" "$file"
      chmod +x "$file"
    done
}

# corpus_answer WORK OUTPUT DESTINATION: writes DESTINATION/out.txt, the console output with
# CR LF as LF, and DESTINATION/files.txt, every folder and file of the drives in WORK with the
# bytes of each file (sed's "l" form, which shows a CR as \r and ends each line with $); the
# programs are named, not shown.
corpus_answer() {
  local work=$1 output=$2 destination=$3
  mkdir -p "$destination"
  sed 's/\r$//' "$output" >"$destination/out.txt"
  (
    cd "$work"
    find . -mindepth 1 -print | LC_ALL=C sort |
      while IFS= read -r path; do
        path=${path#./}
        if [ -d "$path" ]; then
          echo "== $path/"
        elif [[ "${path,,}" == *.exe || "${path,,}" == *.com ]]; then
          echo "== $path (program)"
        else
          echo "== $path"
          LC_ALL=C sed -n 'l 0' "$path"
        fi
      done
  ) >"$destination/files.txt"
}
