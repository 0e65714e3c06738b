#!/usr/bin/env bash
# The full check a change must pass: sanitized GCC build and every test, a Clang build with
# warnings as errors, a host built against the installed package, the formatting of the sources,
# and the public interface's conformance file.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

step() { printf '\n=== %s\n' "$*"; }

step "setup"
bash scripts/setup-debian.sh

# Any sanitizer report ends the test that produced it, and so fails the run.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

step "GCC with AddressSanitizer and UndefinedBehaviorSanitizer"
# -O1 keeps the sanitized tests quick while leaving stack traces readable.
cmake -S . -B build-ci-gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DKELMO_SANITIZE=ON
cmake --build build-ci-gcc -j"$jobs"

step "tests"
(cd build-ci-gcc && ctest --output-on-failure -j"$jobs")

step "Clang, warnings as errors"
cmake -S . -B build-ci-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
cmake --build build-ci-clang -j"$jobs"

step "installed package"
# A plain Release build of the libraries alone, installed into a fresh prefix; then a small host
# finds it there with find_package, links kelmo::kelmo and must see its menu item's callback.
cmake -S . -B build-ci-package -DCMAKE_BUILD_TYPE=Release -DKELMO_BUILD_TESTS=OFF \
  -DKELMO_BUILD_EXAMPLES=OFF -DKELMO_BUILD_BENCHMARKS=OFF
cmake --build build-ci-package -j"$jobs"
rm -rf build-ci-package/prefix
cmake --install build-ci-package --prefix build-ci-package/prefix
cmake -S tests/package -B build-ci-package/consumer -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$root/build-ci-package/prefix"
cmake --build build-ci-package/consumer -j"$jobs"
build-ci-package/consumer/kelmo_package_consumer

step "formatting"
mapfile -t sources < <(find include src tests examples backends bench -type f \
  \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) 2>/dev/null | sort)
clang-format --dry-run -Werror "${sources[@]}"
echo "${#sources[@]} files formatted"

conformance="$root/../shared/api-conformance.cpp"
if [[ -f "$conformance" ]]; then
  step "public interface conformance"
  # The file expects no errors and no warnings, so any output fails the run.
  if ! output=$(c++ -std=c++20 -Wall -Wextra -fsyntax-only -I"$root/include" "$conformance" 2>&1) ||
    [[ -n "$output" ]]; then
    echo "$output"
    exit 1
  fi
  echo "api-conformance.cpp compiles cleanly"
fi

step "all checks passed"
