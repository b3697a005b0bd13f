#!/usr/bin/env bash
# Checks what `make install` and `make package` deliver, from the release build in BUILD (default build/release):
# `make install PREFIX=...` and a staged `make install DESTDIR=...` lay out the files in their places, the README's
# links lead to files beside it, the copyright file and the changelog are those of packaging/; the Debian package
# that `make package` left in BUILD is listed with dpkg-deb, passes lintian with neither error nor warning, holds
# exactly the files of an install under /usr, has a description and dependencies worked out from the program and the
# version of its changelog, and its program, unpacked into a temporary root, writes on the sample month the same
# report, log, listing and console text as the build's own program.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$repo/build/release}")

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The installed files, relative to the prefix.
INSTALLED_FILES="bin/ionomonth
share/bash-completion/completions/ionomonth
share/doc/ionomonth/README.md
share/doc/ionomonth/changelog.gz
share/doc/ionomonth/copyright
share/doc/ionomonth/exports.md
share/doc/ionomonth/report-format.md
share/doc/ionomonth/sample-month.svg
share/man/man1/ionomonth.1.gz"

# The regular files under a folder, relative to it, sorted byte by byte.
files_under() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The build's own program and the sample generator, for the comparison at the end.
cmake --build "$build" --target ionomonth make_sample_month >/dev/null

make -C "$repo" install PREFIX="$scratch/prefix" >/dev/null
[[ $(files_under "$scratch/prefix") == "$INSTALLED_FILES" ]] ||
  fail "make install PREFIX=... installed: $(files_under "$scratch/prefix" | tr '\n' ' ')"
make -C "$repo" install PREFIX=/opt/ionomonth DESTDIR="$scratch/stage" >/dev/null
[[ $(files_under "$scratch/stage/opt/ionomonth") == "$INSTALLED_FILES" ]] ||
  fail "make install DESTDIR=... staged: $(files_under "$scratch/stage" | tr '\n' ' ')"
gzip -dc "$scratch/prefix/share/man/man1/ionomonth.1.gz" | cmp -s - "$repo/docs/ionomonth.1" ||
  fail "the installed man page is not docs/ionomonth.1"
doc=$scratch/prefix/share/doc/ionomonth
cmp -s "$doc/copyright" "$repo/packaging/copyright" || fail "the installed copyright file is not packaging/copyright"
gzip -dc "$doc/changelog.gz" | cmp -s - "$repo/packaging/changelog" ||
  fail "the installed changelog is not packaging/changelog"
# Every link and picture of the installed README that is not a web address or an anchor names a file beside it.
links=$(grep -o '](\([^)#]*\))' "$doc/README.md" | sed 's/^](//; s/)$//' | grep -v '^[a-z]*://' || true)
[[ -n $links ]] || fail "the installed README links to no file"
for link in $links; do
  [[ -f $doc/$link ]] || fail "the installed README links to $link, which is not installed beside it"
done

shopt -s nullglob
debs=("$build"/ionomonth_*.deb)
((${#debs[@]} == 1)) || fail "expected one ionomonth_*.deb in $build (from make package), found ${#debs[@]}"
deb=${debs[0]}
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
"$repo/tools/prerequisites.sh" lintian
lintian --fail-on error,warning "$deb" || fail "lintian finds an error or a warning in $(basename "$deb")"

version=$(dpkg-deb --field "$deb" Version)
architecture=$(dpkg-deb --field "$deb" Architecture)
[[ $(basename "$deb") == "ionomonth_${version}_${architecture}.deb" ]] ||
  fail "$(basename "$deb") is not named ionomonth_VERSION_ARCH.deb by its fields"
[[ $architecture == "$(dpkg --print-architecture)" ]] || fail "architecture $architecture"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libexpat1; do
  [[ ", $depends" == *", $library ("* ]] || fail "Depends ($depends) lacks $library"
done
# The C++ runtime is linked into the program.
[[ ", $depends" != *", libstdc++6 ("* ]] || fail "Depends ($depends) names libstdc++6, which the program links in"
(($(dpkg-deb --field "$deb" Description | wc -l) > 1)) || fail "the package has no long description"
changelog_version=$(dpkg-parsechangelog -l "$repo/packaging/changelog" -S Version)
[[ $changelog_version == "$version" ]] || fail "the changelog's last entry is $changelog_version, the package $version"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
[[ $(files_under "$root") == "$(sed 's|^|usr/|' <<<"$INSTALLED_FILES")" ]] ||
  fail "the package holds: $(files_under "$root" | tr '\n' ' ')"
"$root/usr/bin/ionomonth" --version >"$scratch/version.txt"
[[ $(head -n 1 "$scratch/version.txt") == "ionomonth $version" ]] || fail "the packed program's version"
grep -q '^License: MIT (.*share/doc/ionomonth/copyright' "$scratch/version.txt" ||
  fail "the packed program's --version does not name the licence and the copyright file"

# The sample month as `make run` makes it, answered from samples/answers.txt, once by each program.
mkdir "$scratch/packed" "$scratch/built"
"$build/make_sample_month" --seed 1 "$scratch/packed/month.txt"
cp "$scratch/packed/month.txt" "$scratch/built/month.txt"
(cd "$scratch/packed" && "$root/usr/bin/ionomonth" month.log month.listing <"$repo/samples/answers.txt" >console.txt)
(cd "$scratch/built" && "$build/ionomonth" month.log month.listing <"$repo/samples/answers.txt" >console.txt)
for output in month.report month.log month.listing console.txt; do
  [[ -s $scratch/packed/$output ]] || fail "the packed program wrote no $output"
  cmp "$scratch/packed/$output" "$scratch/built/$output" || fail "the packed program's $output differs"
done
echo "package $(basename "$deb"): contents, fields and a run on the sample month as expected"
