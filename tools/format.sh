#!/bin/sh
# Lays out the C++ sources (src, tests, tools, bench, fuzz) by the tree's .clang-format, or checks that they follow
# it. Usage: tools/format.sh apply|check
#
#   apply  rewrites every file that does not follow it (make format)
#   check  names each file that does not, one a line, and exits 1 if there is one; it changes nothing
#          (make check-format)
#
# Only clang-format 14 is used, for other versions lay out some lines differently; without it, both exit 1.
# tools/prerequisites.sh format installs it.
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
  exit 1
fi

cd "$(dirname "$0")/.."
if [ "$mode" = apply ]; then
  find src tests tools bench fuzz \( -name '*.cc' -o -name '*.h' \) -exec "$clang_format" -i {} +
  exit 0
fi

# The layout of each file is compared with the file, so that a file is named once however many lines differ.
differing=0
for file in $(find src tests tools bench fuzz \( -name '*.cc' -o -name '*.h' \) | LC_ALL=C sort); do
  if ! "$clang_format" "$file" | cmp -s - "$file"; then
    echo "$file"
    differing=1
  fi
done
if [ "$differing" -ne 0 ]; then
  echo "format.sh: the files above do not follow .clang-format; make format lays them out" >&2
  exit 1
fi
