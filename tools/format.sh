#!/bin/sh
# Lays out the C++ sources (src, tests, tools, bench, fuzz) by the tree's .clang-format, or checks that they follow
# it. Usage: tools/format.sh apply|check
#
#   apply  rewrites every file that does not follow it (make format)
#   check  names each line that does not, and exits 1 if there is one (a test of make check)
#
# Only clang-format 14 is used, for other versions lay out some lines differently. Without it, apply exits 1 and
# check exits 77, which the test counts as skipped; tools/prerequisites.sh format installs it.
set -eu

mode=${1:-}
case "$mode" in
  apply | check) ;;
  *) echo "usage: tools/format.sh apply|check" >&2; exit 2 ;;
esac

clang_format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q "version 14\."; then
    clang_format=$candidate
    break
  fi
done
if [ -z "$clang_format" ]; then
  echo "format.sh: clang-format 14 is not installed (tools/prerequisites.sh format installs it)" >&2
  [ "$mode" = check ] && exit 77
  exit 1
fi

cd "$(dirname "$0")/.."
if [ "$mode" = apply ]; then
  find src tests tools bench fuzz \( -name '*.cc' -o -name '*.h' \) -exec "$clang_format" -i {} +
else
  find src tests tools bench fuzz \( -name '*.cc' -o -name '*.h' \) -exec "$clang_format" --dry-run --Werror {} +
fi
