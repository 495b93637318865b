#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs what was installed: each program's
# --version, the demo menu from the installed examples under the installed veltro-batch in
# tmux, each manual page rendered without a warning and of the programs' version, and the bash
# completion under each program's name. Then builds the Debian package and looks at its
# dependencies and contents, has lintian check it when lintian is installed, and, as root,
# installs and removes it in a private dpkg root, which must be left empty. The package is
# built a second time and must come out byte for byte the same, dated by the commit.
# Usage: test_install.sh BUILD_FOLDER
set -u
build=$1
prefix=$(mktemp -d)
source "$(dirname "$0")/../e2e/lib.sh"

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
  cat "$prefix.log" >&2
  e2e_fail "cmake --install failed"
}
rm -f "$prefix.log"
e2e_init "$prefix/bin/veltro" "$prefix/bin/veltro-batch" "$prefix/share/doc/veltro/examples"
trap 'e2e_cleanup; rm -rf "$prefix"' EXIT

for program in veltro veltro-batch veltro-menu; do
  [ -x "$prefix/bin/$program" ] || e2e_fail "bin/$program is not installed"
  version=$("$prefix/bin/$program" --version </dev/null)
  grep -qE "^$program [0-9]+\.[0-9]+\.[0-9]+$" <<<"$version" ||
    e2e_fail "$program --version says '$version'"
done
[ -f "$prefix/share/doc/veltro/README.md" ] || e2e_fail "no README in share/doc/veltro"
# What only the Debian package carries stays out of an install from the sources.
for file in share/doc/veltro/changelog.Debian.gz share/lintian; do
  [ ! -e "$prefix/$file" ] || e2e_fail "the install from the sources put in $file"
done
grep -qxF "License: Expat" "$prefix/share/doc/veltro/copyright" ||
  e2e_fail "share/doc/veltro/copyright does not name the licence"

# The installed demo: the launcher loop finds the installed veltro beside veltro-batch.
e2e_start "'$VELTRO_BATCH' START.BAT"
e2e_wait_text "List the files of this folder"
e2e_keys Escape
e2e_expect_end 0 MAIN.bat "of the installed demo loop"

# The manual pages, compressed: man finds each under the prefix, and groff renders it without a
# warning.
for page in veltro veltro-batch veltro-menu; do
  file="$prefix/share/man/man1/$page.1.gz"
  [ -f "$file" ] || e2e_fail "no manual page $page.1.gz"
  warnings=$(gzip -dc "$file" | groff -man -Tutf8 -ww -b -z 2>&1)
  e2e_expect_eq "$warnings" "" "groff's warnings for $page.1"
  e2e_expect_eq "$(MANPATH="$prefix/share/man" man -w "$page")" "$file" "the page man finds"
  rendered=$(MANWIDTH=80 man -P cat -l "$file" 2>&1)
  grep -q "^NAME" <<<"$rendered" || e2e_fail "$page.1 renders no NAME section: $rendered"
  grep -qF "$page -" <<<"$rendered" || e2e_fail "$page.1 does not name $page"
  grep -qF "veltro ${version##* }" <<<"$rendered" || e2e_fail "$page.1 is not of ${version##* }"
done

# The completion, loaded as bash-completion loads it: by the program's name.
for program in veltro veltro-batch veltro-menu; do
  file="$prefix/share/bash-completion/completions/$program"
  [ -f "$file" ] || e2e_fail "no bash completion for $program"
  bash -c 'source "$1" && complete -p "$2"' - "$file" "$program" >/dev/null ||
    e2e_fail "share/bash-completion/completions/$program does not complete $program"
done

# The uninstall of README removes every file and folder the install made, and only those.
mkdir -p "$prefix/share/man/man1" "$prefix/kept"
touch "$prefix/share/man/man1/other.1"
cmake -P "$build/uninstall.cmake" || e2e_fail "the uninstall script failed"
left=$(cd "$prefix" && find . -mindepth 1 | LC_ALL=C sort | paste -sd ' ')
e2e_expect_eq "$left" "./kept ./share ./share/man ./share/man/man1 ./share/man/man1/other.1" \
  "what the uninstall left"

# The Debian package.
cpack -G DEB -B "$E2E_DIR/package" --config "$build/CPackConfig.cmake" >"$E2E_DIR/cpack.log" 2>&1 ||
  { cat "$E2E_DIR/cpack.log" >&2; e2e_fail "cpack failed"; }
package=$(ls "$E2E_DIR"/package/*.deb 2>/dev/null | head -n 1)
[ -n "$package" ] || e2e_fail "no .deb was made"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6; do
  grep -q "$library" <<<"$depends" || e2e_fail "the package does not depend on $library: $depends"
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/veltro ./usr/bin/veltro-batch ./usr/bin/veltro-menu \
  ./usr/share/man/man1/veltro.1.gz ./usr/share/man/man1/veltro-batch.1.gz \
  ./usr/share/man/man1/veltro-menu.1.gz ./usr/share/doc/veltro/README.md \
  ./usr/share/doc/veltro/copyright ./usr/share/doc/veltro/changelog.Debian.gz \
  ./usr/share/doc/veltro/examples/START.BAT ./usr/share/bash-completion/completions/veltro; do
  grep -qE " $file( -> .*)?\$" <<<"$contents" || e2e_fail "the package lacks $file"
done
e2e_expect_eq "$(dpkg-deb -f "$package" Recommends)" bash-completion \
  "what the package recommends, for its completions"
e2e_expect_eq "$(dpkg-deb -f "$package" Version)" "$(sed -n '1s/^veltro (\(.*\)).*/\1/p' \
  "$(dirname "$0")/../../packaging/changelog")" "the package's version, as its changelog says"

# Reproducible: a second build gives the same bytes, its files dated by the commit (when the
# sources are a git checkout and SOURCE_DATE_EPOCH does not say otherwise).
cpack -G DEB -B "$E2E_DIR/again" --config "$build/CPackConfig.cmake" >"$E2E_DIR/cpack.log" 2>&1 ||
  { cat "$E2E_DIR/cpack.log" >&2; e2e_fail "the second cpack failed"; }
cmp "$package" "$E2E_DIR/again/$(basename "$package")" ||
  e2e_fail "two builds of the package differ"
commit_time=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null)}
if [ -n "$commit_time" ]; then
  e2e_expect_eq "$(dpkg-deb -c "$package" | awk 'NR == 1 { print $4, $5 }')" \
    "$(date -d "@$commit_time" '+%Y-%m-%d %H:%M')" "the date of the package's files"
fi

if command -v lintian >/dev/null; then
  findings=$(lintian --allow-root "$package" 2>&1)
  e2e_expect_eq "$findings" "" "lintian's errors and warnings"
else
  echo "lintian is not installed: the package is not checked by it"
fi

# dpkg -i then dpkg -r, in a dpkg root of its own so that the system is not touched: nothing of
# the package is left.
if [ "$(id -u)" -eq 0 ]; then
  root=$E2E_DIR/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  # The private root has none of the libraries the package depends on.
  dpkg --root="$root" --force-depends -i "$package" >"$E2E_DIR/dpkg.log" 2>&1 ||
    { cat "$E2E_DIR/dpkg.log" >&2; e2e_fail "dpkg -i failed"; }
  [ -x "$root/usr/bin/veltro" ] || e2e_fail "dpkg -i installed no usr/bin/veltro"
  dpkg --root="$root" -r veltro >"$E2E_DIR/dpkg.log" 2>&1 ||
    { cat "$E2E_DIR/dpkg.log" >&2; e2e_fail "dpkg -r failed"; }
  left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' \
    -not -path './var/lib/dpkg' -not -path './var/lib/dpkg/*')
  e2e_expect_eq "$left" "" "what dpkg -r left"
  e2e_expect_eq "$(dpkg --root="$root" -l veltro 2>/dev/null | grep '^[a-z][a-z] ')" "" \
    "dpkg's record of veltro after dpkg -r"
else
  echo "not root: dpkg -i and dpkg -r are not tried"
fi
echo "PASS"
