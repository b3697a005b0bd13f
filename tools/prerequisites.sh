#!/bin/sh
# Makes sure that the Debian packages a make target needs are installed, so that a fresh clone needs nothing but
# `make run` or `make check`. Usage: tools/prerequisites.sh SET...
#
#   build     g++, cmake, make, libexpat1-dev, libgtest-dev: the program (expat reads the SAO.XML records), the
#             sample generator and the tests (CMake's configuration of the build looks for GoogleTest, so the program
#             alone needs it too)
#   snippets  python3-pandas, r-base-core: the README's pandas and R snippets (make check-snippets)
#   man       mandoc: the man page's lint, a test of make check that is skipped without it (CI installs it)
#   package   dpkg-dev: the Debian package, whose dependencies dpkg-shlibdeps works out (make package)
#   lintian   lintian: Debian's checks of the package, which packaging/check_package.sh runs
#   clang     clang: the tests built with clang++ (make check-clang)
#   fuzz      clang, libclang-rt-14-dev: the libFuzzer targets and their sanitizers (make fuzz)
#   format    clang-format-14: make format, and make check-format, which names the sources that do not follow
#             .clang-format
#
# What is missing is installed with apt-get when the script runs as root, or through sudo when sudo needs no
# password; otherwise it prints the one apt-get line that is needed and exits 1. Exits 0 when nothing is missing.
set -eu

packages=""
for set in "$@"; do
  case "$set" in
    build) packages="$packages g++ cmake make libexpat1-dev libgtest-dev" ;;
    snippets) packages="$packages python3-pandas r-base-core" ;;
    man) packages="$packages mandoc" ;;
    package) packages="$packages dpkg-dev" ;;
    lintian) packages="$packages lintian" ;;
    clang) packages="$packages clang" ;;
    fuzz) packages="$packages clang libclang-rt-14-dev" ;;
    format) packages="$packages clang-format-14" ;;
    *) echo "prerequisites.sh: unknown set '$set' (build, snippets, man, package, lintian, clang, fuzz, format)" >&2; exit 2 ;;
  esac
done

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "prerequisites.sh: not a Debian system; make sure these are installed:$packages" >&2
  exit 0
fi

missing=""
for package in $packages; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != "installed" ]; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root="sudo"
else
  echo "These Debian packages are needed and missing:$missing" >&2
  echo "Install them with this line (as root or with sudo), then run make again:" >&2
  echo "  sudo apt-get install$missing" >&2
  exit 1
fi
echo "Installing the missing Debian packages:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086  # one word per package
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
