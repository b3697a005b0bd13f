#!/usr/bin/env bash
# Runs each fuzz target (gather, report, fields, saoxml) for a bounded time on a seed corpus made now by the sample generator,
# and fails on the first crash, leak, sanitizer report or hang.
#
#   fuzz/run_fuzzers.sh BUILD_FOLDER SECONDS [JOBS]
#
# SECONDS bounds each target's run; JOBS > 1 runs that many fuzzing processes side by side (libFuzzer's -fork), which
# share the target's corpus. The corpus grows in BUILD_FOLDER/corpus/<target> from run to run; what a target finds
# is written to BUILD_FOLDER/artifacts/<target>/ and reported at the end.
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=$2
jobs=${3:-1}
records=$build/seeds/records
lines=$build/seeds/lines
documents=$build/seeds/documents

# Small months of a few records per seed: a realistic month (with the next month's first record at its end), two
# months in one file, a leap February, busy days whose records fill every group (four of them cross a block of the
# reader), and sparse months of a few soundings a day over ten days, whose hours have enough values for quartiles
# and deciles, busy days of the varied month, whose fields are written in every legal way, and a day of SAO 4
# records. The fields target reads one line: its seeds are the lines of the first busy records of each kind, every
# layout of both record layouts.
rm -rf "$build/seeds"
mkdir -p "$records" "$lines" "$documents"
sample() {
  local name=$1 per_seed=$2 max_seeds=$3
  shift 3
  "$build/make_sample_month" "$@" "$records/$name.month"
  "$build/fuzz/make_seed_corpus" "$per_seed" "$max_seeds" "$records/$name.month" "$records/$name"
  if [ "$name" = maximal ] || [ "$name" = varied ] || [ "$name" = sao4 ]; then
    awk -v to="$lines/$name-line-" 'NR <= 400 { print > (to NR) }' "$records/$name.month"
    awk -v to="$lines/$name-block-" 'NR <= 400 { print > (to int((NR - 1) / 16)) }' "$records/$name.month"
  fi
  rm "$records/$name.month"
}
sample march 3 40 --seed 1 --days 2
sample two-months 4 20 --seed 2 --year 2023 --month 12 --months 2 --days 1
sample leap-february 3 20 --seed 3 --year 2000 --month 2 --days 1
sample maximal 1 4 --seed 4 --maximal --days 1
sample maximal-four 4 1 --seed 7 --maximal --days 1
sample varied 1 4 --seed 8 --varied --days 1
sample sparse 41 2 --seed 5 --days 10 --cadence 360
sample sparse-busy 80 1 --seed 6 --days 10 --cadence 180
sample sao4 2 20 --seed 9 --sao4 --days 1
# SAO.XML documents of a few soundings each, whole (traces, profile, both forms of the time): the seeds of the saoxml
# target, and among the gather and report targets' too, which read a document as they read record lines.
for seed in 1 2 3 4 5 6; do
  "$build/make_sample_month" --saoxml --seed "$seed" --month "$seed" --days 1 --cadence 480 "$documents/month-$seed.xml"
done
cp "$documents"/* "$records/"

status=0
for target in gather report fields saoxml; do
  # -max_len: room for a few maximal records, and for lines that cross the reader's blocks of 64 KiB; for the fields
  # target, a block of lines of a few groups' rows.
  seeds=$records max_len=131072
  if [ "$target" = fields ]; then seeds=$lines max_len=2048; fi
  if [ "$target" = saoxml ]; then seeds=$documents; fi
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  parallel=()
  # Side by side, libFuzzer would go on past a hang or a memory blow-up unless told not to.
  if [ "$jobs" -gt 1 ]; then parallel=(-fork="$jobs" -ignore_timeouts=0 -ignore_ooms=0); fi
  echo "fuzzing $target for $seconds s"
  # -timeout: an input that takes this long is a hang.
  if ! (cd "$artifacts" && "$build/fuzz/${target}_fuzzer" "${parallel[@]}" -max_total_time="$seconds" -timeout=10 \
          -max_len="$max_len" -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"); then
    echo "fuzz target $target failed; see $artifacts" >&2
    status=1
  fi
done
exit $status
