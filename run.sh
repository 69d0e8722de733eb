#!/usr/bin/env bash
# Sets up, builds the programs, lays out <build dir>/run and runs the main job there.
# Usage: ./run.sh [build dir]   (default: build)
#
# It builds only what the main job needs (the target `programs`: the programs and the run directory), not
# the test suites and benchmarks that ./test.sh builds. With a display (DISPLAY or WAYLAND_DISPLAY set) the
# main job is the front-end shadowbench, which leads through an exercise in its windows. Without one it is
# the same exercise by shadowbench-batch: the default tube spectrum (100 kV, 12 degrees, 2.5 mm Al, constant
# potential), the water phantom with the bone rod and the lungs, no grid, 10^7 photon histories on the
# parallel engine (a few seconds), then the result viewer's pictures and the figures.
set -euo pipefail
cd "$(dirname "$0")"
build=${1:-build}

scripts/setup
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target programs

cd "$build/run"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./shadowbench
fi
./shadowbench-batch exercise --phantom 2 --histories 1e7 --out pictures
cat <<END

run.sh: look at $(pwd)/pictures/exercise_images.png: the photons that crossed the phantom
without scattering (left), the scattered ones (middle) and both (right), dark where much radiation arrives.
The bone rod is the light stripe on the left, the lungs the dark stripe on the right; the scatter's fog makes
them stand out less on the right than on the left. The profiles across the middle row, the spectra and their
numbers (CSV) are beside it; the result file is $(pwd)/exercise.data.
END
