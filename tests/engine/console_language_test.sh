#!/usr/bin/env bash
# The engine programs' consoles in the language chosen by SHADOWBENCH_LANG or the locale: in English no
# Japanese at all, also in a failed run's report; in Japanese the reference engine's own lines. The result
# file is the same in both. Usage: console_language_test.sh RUN_DIR
set -euo pipefail
run_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
non_ascii() { LC_ALL=C tr -d '\000-\177' <"$1" | wc -c; }

cp "$run_dir"/*.mix "$run_dir"/*.ele "$run_dir"/*.xfs "$run_dir"/Phantom_*.dat "$run_dir"/Mus-shadowbench.dat "$work"/
cd "$work"
"$run_dir/shadowbench-batch" spectrum >/dev/null
printf '01\r\n20.0\r\n34.0\r\n00\r\n1.00E+03\r\nsmall.data\r\n' >Phantom.dat
mkdir empty

# engine, SHADOWBENCH_LANG, LANG, a line the console must hold ("" for none), whether Japanese may show
cases=(
    "voxtrace_nogrid    en  C.UTF-8      ' * 100 / 200  in progress'  no"
    "voxtrace_grid      en  C.UTF-8      ' * 100 / 200  in progress'  no"
    "voxtrace_nogrid    ''  en_GB.UTF-8  ' * 100 / 200  in progress'  no"
    "voxtrace_nogrid    ja  en_US.UTF-8  ' * 100 / 200  を処理中'    yes"
    "voxtrace_grid      ''  C.UTF-8      ' 開始時刻 ='                 yes"
    "voxtrace_parallel_nogrid  en  C.UTF-8  'estimator: analogue'     no"
    "voxtrace_parallel_grid    en  C.UTF-8  'estimator: analogue'     no"
)
for row in "${cases[@]}"; do
    eval "set -- $row"
    engine=$1 lang_setting=$2 locale=$3 line=$4 japanese=$5
    name="$engine SHADOWBENCH_LANG=$lang_setting LANG=$locale"
    run() { env -u LC_ALL -u LC_MESSAGES SHADOWBENCH_LANG="$lang_setting" LANG="$locale" "$run_dir/$engine" "$@"; }
    rm -f small.data
    printf '\n\n' | run >console.txt 2>&1 || fail "$name failed: $(cat console.txt)"
    grep -qF -- "$line" console.txt || fail "$name: no line '$line' in: $(cat console.txt)"
    if [ "$japanese" = no ] && [ "$(non_ascii console.txt)" -ne 0 ]; then fail "$name showed Japanese: $(cat console.txt)"; fi
    case $engine in voxtrace_nogrid) sha256sum small.data >>nogrid.sums ;; esac
    # A failed set-up's report, before any banner.
    (cd empty && printf '\n\n' | run >../failed.txt 2>&1) && fail "$name ran without its input files"
    if [ "$japanese" = no ] && [ "$(non_ascii failed.txt)" -ne 0 ]; then fail "$name reported in Japanese: $(cat failed.txt)"; fi
    echo "$name: ok"
done
[ "$(sort -u nogrid.sums | wc -l)" -eq 1 ] || fail "the result file differs between the languages: $(cat nogrid.sums)"
echo "1 passed, 0 failed"
