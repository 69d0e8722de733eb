#!/usr/bin/env bash
# The parallel engine's program gives byte-identical result files and side tallies with 1, 2 and 3
# threads: on the water phantom, which it crosses by delta tracking, and on the bone-lung phantom (and the
# chest phantom behind the grid), which it walks cell by cell. Another seed gives another run.
# Usage: parallel_threads_test.sh RUN_DIR
set -euo pipefail
run_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$run_dir"/*.mix "$run_dir"/*.ele "$run_dir"/*.xfs "$run_dir"/Phantom_*.dat "$run_dir"/Mus-shadowbench.dat "$work"/
cd "$work"
"$run_dir/shadowbench-batch" spectrum >/dev/null

# The result file and every file of its side tallies, as one digest.
digest() { cat "$1.data" "$1".tallies/* | sha256sum | cut -d' ' -f1; }

failed=0
for run in "nogrid 01 20.0 34.0 00" "nogrid 02 20.0 34.0 00" "grid 01 20.0 34.0 01" "grid 03 20.0 36.0 01"; do
    set -- $run
    build=voxtrace_parallel_$1
    printf '%s\r\n' "$2" "$3" "$4" "$5" 3.00E+04 case.data >Phantom.dat
    first=""
    for threads in 1 2 3; do
        "$run_dir/$build" --threads "$threads" --seed 11 >/dev/null
        now=$(digest case)
        [ -n "$first" ] || first=$now
        if [ "$now" != "$first" ]; then
            echo "FAIL $build phantom $2: $threads threads differ from 1 thread"
            failed=1
        fi
    done
    "$run_dir/$build" --threads 2 --seed 12 >/dev/null
    if [ "$(digest case)" = "$first" ]; then
        echo "FAIL $build phantom $2: seed 12 gives the same files as seed 11"
        failed=1
    fi
    [ $failed -ne 0 ] || echo "ok   $build phantom $2: 1, 2 and 3 threads identical"
done
exit $failed
