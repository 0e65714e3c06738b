#!/usr/bin/env bash
# Builds Kelmo's libFuzzer targets (Clang, with AddressSanitizer and UndefinedBehaviorSanitizer
# over the whole library) and runs them.
#
#   bash scripts/fuzz.sh check
#       Each target for a fixed number of runs from a fixed seed over its seed corpus: the
#       repeatable check that scripts/test.sh runs. Any crash, sanitizer report or broken
#       invariant fails it.
#   bash scripts/fuzz.sh run TARGET [SECONDS] [libFuzzer options...]
#       Fuzzes one target (menus, png or font) for SECONDS (default 600) on every core. The
#       corpus grows in out/fuzz/TARGET/corpus and is kept for the next run; a crash is saved as
#       out/fuzz/TARGET/crash-* and replays with: build-fuzz/tests/fuzz/kelmo_fuzz_TARGET FILE
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build="$root/build-fuzz"
targets=(menus png font)

usage() {
  sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 2
}

# What each target needs beyond libFuzzer's defaults.
options_for() {
  case "$1" in
    # Sessions are scripts of steps: longer inputs reach further. The manager outlives every
    # input, so the memory each input's menus keep is not a leak.
    menus) echo "-max_len=1024 -detect_leaks=0" ;;
    png) echo "-max_len=8192" ;;
    # Room for whole real fonts among the seeds.
    font) echo "-max_len=1048576" ;;
    *) usage ;;
  esac
}

# Seed folders: the target's corpus in the repository, and for fonts the DejaVu faces of the
# fonts-dejavu-core package, read where Debian installs them (never copied into the repository).
seeds_for() {
  echo "$root/tests/fuzz/corpus/$1"
  if [[ $1 == font && -d /usr/share/fonts/truetype/dejavu ]]; then
    echo /usr/share/fonts/truetype/dejavu
  fi
}

# Runs per target in the check: together under a minute on two cores.
runs_for() {
  case "$1" in
    menus) echo 3000 ;;
    png) echo 40000 ;;
    font) echo 600 ;;
  esac
}

build() {
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DKELMO_WARNINGS_AS_ERRORS=ON -DKELMO_BUILD_FUZZERS=ON \
    -DKELMO_BUILD_TESTS=OFF -DKELMO_BUILD_EXAMPLES=OFF -DKELMO_BUILD_BENCHMARKS=OFF \
    -DKELMO_BUILD_SDL=OFF -DKELMO_INSTALL=OFF
  cmake --build "$build" -j"$(nproc)"
}

# A sanitizer report ends the run with a stack trace instead of carrying on.
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

case "${1:-}" in
  check)
    build
    for target in "${targets[@]}"; do
      work="$build/check/$target"
      rm -rf "$work"
      mkdir -p "$work/corpus"
      mapfile -t seeds < <(seeds_for "$target")
      # shellcheck disable=SC2046  # the options are words
      (cd "$work" && "$build/tests/fuzz/kelmo_fuzz_$target" $(options_for "$target") -seed=1 \
        -runs="$(runs_for "$target")" -print_final_stats=1 corpus "${seeds[@]}" >log 2>&1) || {
        tail -n 60 "$work/log"
        echo "fuzz: kelmo_fuzz_$target failed; the input is in $work (see the log above)"
        exit 1
      }
      echo "fuzz: kelmo_fuzz_$target: $(grep -m1 '^Done' "$work/log")"
    done
    ;;
  run)
    target="${2:-}"
    options_for "$target" >/dev/null
    seconds="${3:-600}"
    shift $(($# < 3 ? $# : 3))
    build
    work="$root/out/fuzz/$target"
    mkdir -p "$work/corpus"
    mapfile -t seeds < <(seeds_for "$target")
    # shellcheck disable=SC2046
    cd "$work" && exec "$build/tests/fuzz/kelmo_fuzz_$target" $(options_for "$target") \
      -fork="$(nproc)" -max_total_time="$seconds" "$@" corpus "${seeds[@]}"
    ;;
  *) usage ;;
esac
