#!/usr/bin/env bash
# The engine programs' consoles in the language chosen by SHADOWBENCH_LANG or the locale: in English no
# Japanese at all, also in a failed run's report; in Japanese the reference engine's own lines and the
# parallel engine's. The parallel engine's English lines keep their shape, which people and scripts know.
# The result file is the same in both. Usage: console_language_test.sh RUN_DIR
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

# Every line of the parallel engine's console (no terminal: plain progress lines), as a pattern per language.
english_lines='^(threads: [0-9]+|seed: 1|estimator: analogue|progress: +[0-9]+%  [0-9.e+]+ histories/s  [0-9]+ s left)$'
japanese_lines='^(スレッド数: [0-9]+|乱数シード: 1|推定法: アナログ|進行状況: +[0-9]+%  [0-9.e+]+ 光子/秒  残り [0-9]+ 秒)$'
check_parallel_lines() {
    local pattern=$english_lines refused='; no result file was written.'
    if [ "$japanese" = yes ]; then pattern=$japanese_lines refused='。結果ファイルは書き込まれていません。'; fi
    if grep -vxE "$pattern" console.txt; then fail "$name: lines of another shape in: $(cat console.txt)"; fi
    [ "$(grep -cE '(progress|進行状況): 100%' console.txt)" -eq 1 ] || fail "$name: no one closing progress line"
    run --estimator expected --air-gap 5 >/dev/null 2>refused.txt && fail "$name took a refused setting"
    [ "$(wc -l <refused.txt)" -eq 1 ] && grep -qE "^$report.*$refused\$" refused.txt ||
        fail "$name: refused setting reported as: $(cat refused.txt)"
}

# engine, SHADOWBENCH_LANG, LANG, a line the console must hold ("" for none), whether Japanese may show,
# the start of a failed set-up's report
cases=(
    "voxtrace_nogrid    en  C.UTF-8      ' * 100 / 200  in progress'  no   'Input error: '"
    "voxtrace_grid      en  C.UTF-8      ' * 100 / 200  in progress'  no   'Input error: '"
    "voxtrace_nogrid    ''  en_GB.UTF-8  ' * 100 / 200  in progress'  no   'Input error: '"
    "voxtrace_nogrid    ja  en_US.UTF-8  ' * 100 / 200  を処理中'    yes  '入力エラー: '"
    "voxtrace_grid      ''  C.UTF-8      ' 開始時刻 ='                 yes  '入力エラー: '"
    "voxtrace_parallel_nogrid  en  C.UTF-8      'estimator: analogue'  no   'Input error: '"
    "voxtrace_parallel_grid    en  C.UTF-8      'estimator: analogue'  no   'Input error: '"
    "voxtrace_parallel_nogrid  ''  en_GB.UTF-8  'seed: 1'              no   'Input error: '"
    "voxtrace_parallel_nogrid  ja  en_US.UTF-8  '推定法: アナログ'     yes  '入力エラー: '"
    "voxtrace_parallel_grid    ''  C.UTF-8      '乱数シード: 1'        yes  '入力エラー: '"
)
for row in "${cases[@]}"; do
    eval "set -- $row"
    engine=$1 lang_setting=$2 locale=$3 line=$4 japanese=$5 report=$6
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
    grep -qF -- "$report" failed.txt || fail "$name: no report starting '$report' in: $(cat failed.txt)"
    case $engine in voxtrace_parallel_*) check_parallel_lines ;; esac
    echo "$name: ok"
done
[ "$(sort -u nogrid.sums | wc -l)" -eq 1 ] || fail "the result file differs between the languages: $(cat nogrid.sums)"
echo "1 passed, 0 failed"
