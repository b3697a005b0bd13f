#!/usr/bin/env bash
# Checks the man page and the bash completion against the program's own --help, so that an option added to the
# program fails here until it is documented and completes:
#   documented_options_test.sh lint PAGE                the man page passes `mandoc -T lint` (skipped, status 77,
#                                                       where mandoc is not installed)
#   documented_options_test.sh man PROGRAM PAGE         every option of --help has an entry in the man page, and
#                                                       the page's title names the version that --version shows
#   documented_options_test.sh completion PROGRAM FILE  the completion offers exactly the long options of --help and
#                                                       completes the values and file names of the options
set -euo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The options that --help lists, one a line, sorted. An option's entry is an indented line that begins with it, as
# in "  -h, --help      show this text" or "      --input FILE   the input file"; its names are the "--name" and
# "-X" words before the gap of two blanks that leads to the description, which is not read (it may mention other
# options in passing).
help_options() {
  "$1" --help | sed -nE 's/^[[:blank:]]+(-[^[:blank:]]*([[:blank:]][^[:blank:]]+)*).*/\1/p' |
    grep -oE -- '(^|[^[:alnum:]-])(--[a-z][a-z0-9-]*|-[A-Za-z])([^[:alnum:]-]|$)' | grep -oE -- '--?[A-Za-z][a-z0-9-]*' |
    sort -u
}

check_lint() {
  local page=$1
  if ! command -v mandoc >/dev/null; then
    echo "mandoc is not installed (Debian package mandoc); the man page is not linted"
    exit 77
  fi
  mandoc -T lint "$page" || fail "mandoc -T lint finds fault with $page"
}

# An option's entry is a tagged paragraph (.TP) of the OPTIONS section whose tag line names it, its hyphens written
# \- as the man macros want them.
check_man() {
  local program=$1 page=$2 option roff tags missing=()
  tags=$(awk '/^\.SH/ { options = ($0 == ".SH OPTIONS") } options && tag { print } { tag = ($0 == ".TP") }' "$page")
  while read -r option; do
    roff=${option//-/\\\\-}
    grep -qE "^\.[A-Z]+ (.*[^a-z0-9-])?$roff([^a-z0-9\\\\]|\\\\[^-]|$)" <<<"$tags" || missing+=("$option")
  done < <(help_options "$program")
  ((${#missing[@]} == 0)) || fail "options of --help without an entry in $page: ${missing[*]}"
  local version
  version=$("$program" --version | head -n 1)
  grep -qF "$version" <(grep '^\.TH ' "$page") || fail "the title line of $page does not name $version"
}

# What the completion offers for the words of a command line, the last being the word being completed; one
# candidate a line, sorted. The words are split at "=" as bash splits them by default.
complete_words() {
  local file=$1
  shift
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _ionomonth
    printf "%s\n" "${COMPREPLY[@]}"' complete_words "$file" ionomonth "$@" | sed '/^$/d' | sort
}

expect_completion() {
  local file=$1 expected=$2 got
  shift 2
  got=$(complete_words "$file" "$@")
  [[ $got == "$(printf '%s' "$expected" | tr ' ' '\n' | sed '/^$/d' | sort)" ]] ||
    fail "completing 'ionomonth $*' offers [$(tr '\n' ' ' <<<"$got")], not [$expected]"
}

check_completion() {
  local program file expected offered
  program=$(realpath "$1")
  file=$(realpath "$2")
  # The completion reads the options from the --help of the program named by the command line's first word.
  PATH="$(dirname "$program"):$PATH"
  expected=$(help_options "$program" | grep -E -- '^--' || true)
  offered=$(complete_words "$file" --)
  [[ $offered == "$expected" ]] || fail "the completion offers for '--' [$(tr '\n' ' ' <<<"$offered")]; --help" \
    "names [$(tr '\n' ' ' <<<"$expected")] (and '--' ends the options)"

  # File names are completed in a folder of known contents.
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
  touch "$folder/month.txt" "$folder/month.report" "$folder/--inbox"
  cd "$folder"
  expect_completion "$file" "--input" --inp
  expect_completion "$file" "manual automatic" --scaling ""
  expect_completion "$file" "automatic" --scaling = a
  expect_completion "$file" "not-edited" --editing n
  expect_completion "$file" "month.txt month.report" --input mon
  expect_completion "$file" "month.txt month.report" --csv = mon
  expect_completion "$file" "month.txt" month.log month.t
  expect_completion "$file" "" --station ""
  expect_completion "$file" "" --month 19
  expect_completion "$file" "--inbox" -- --i
  # A prefix of an option stands for the option, as the program takes it.
  expect_completion "$file" "manual" --sca m
  expect_completion "$file" "not-edited" --edit = n
  expect_completion "$file" "month.txt month.report" --rep mon
  expect_completion "$file" "" --sta ""
  expect_completion "$file" "" --exclude-letters ""

  # An output that the program's table gains completes with no change to the completion: a program whose --help
  # has one more option that names a file.
  mkdir more
  printf '#!/bin/sh\n%s --help | sed "s/^\\(      --plot FILE.svg .*\\)$/\\1\\n      --atlas FILE        an atlas/"\n' \
    "$program" >more/ionomonth
  chmod +x more/ionomonth
  PATH="$folder/more:$PATH"
  expect_completion "$file" "--atlas" --atl
  expect_completion "$file" "month.txt month.report" --atlas mon
}

case ${1:-} in
  lint) check_lint "$2" ;;
  man) check_man "$2" "$3" ;;
  completion) check_completion "$2" "$3" ;;
  *) fail "usage: $0 lint PAGE | man PROGRAM PAGE | completion PROGRAM FILE" ;;
esac
