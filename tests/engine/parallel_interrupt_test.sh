#!/usr/bin/env bash
# Ctrl-C during a run of the parallel engine: it stops with status 130 and leaves the earlier result file
# and its side tallies as they were, nothing half-written and no temporary file.
# Usage: parallel_interrupt_test.sh RUN_DIR
set -euo pipefail
run_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$run_dir"/*.mix "$run_dir"/*.ele "$run_dir"/*.xfs "$run_dir"/Phantom_*.dat "$run_dir"/voxtrace_parallel_nogrid "$work"/
cd "$work"
# All weight at 60 keV, 1e9 histories: far longer than the test waits.
{
  for n in $(seq 1 9); do printf 'header %d\r\n' "$n"; done
  for k in $(seq 1 300); do
    if [ "$k" -eq 120 ]; then w=1.00000; else w=0.00000; fi
    printf '%4d.%d  %s\r\n' $((k / 2)) $((k % 2 * 5)) "$w"
  done
  printf '\r\n'
} > B_tubegen.dat
# An earlier, finished run of the same name.
printf '01\r\n20.0\r\n34.0\r\n00\r\n1.00E+04\r\nlong.data\r\n' > Phantom.dat
./voxtrace_parallel_nogrid --threads 2 > /dev/null
[ -f long.tallies/index.txt ] || { echo "the finished run wrote no side tallies"; exit 1; }
earlier=$(cat long.data long.tallies/* | sha256sum)
earlier_files=$(ls long.tallies)
printf '01\r\n20.0\r\n34.0\r\n00\r\n1.00E+09\r\nlong.data\r\n' > Phantom.dat

# Interrupted in either language, with the message in that language.
for case in "en:Interrupted: no result file was written." "ja:中断しました。結果ファイルは書き込まれていません。"; do
  SHADOWBENCH_LANG=${case%%:*} ./voxtrace_parallel_nogrid --threads 2 > out.txt 2> err.txt &
  engine=$!
  sleep 1
  kill -INT "$engine"
  status=0
  wait "$engine" || status=$?
  if [ "$status" -ne 130 ]; then echo "status $status, expected 130"; cat err.txt; exit 1; fi
  grep -qxF "${case#*:}" err.txt || { echo "no message:"; cat err.txt; exit 1; }
done
left=$(ls | grep -v -e '\.mix$' -e '\.ele$' -e '\.xfs$' -e '^Phantom' -e '^B_tubegen.dat$' -e '^voxtrace' -e '^out.txt$' \
  -e '^err.txt$' -e '^long.data$' -e '^long.tallies$' || true)
if [ -n "$left" ]; then echo "left behind: $left"; exit 1; fi
[ "$(ls long.tallies)" = "$earlier_files" ] || { echo "side tallies changed:"; ls long.tallies; exit 1; }
[ "$(cat long.data long.tallies/* | sha256sum)" = "$earlier" ] || { echo "the earlier result or its side tallies changed"; exit 1; }
echo "interrupted cleanly"
