#!/usr/bin/env bash
# The full check a change must pass: a sanitized GCC build and every test, a Clang build of
# shared libraries that the examples run against, the libraries installed (static and shared)
# and hosts built against them through CMake and pkg-config, the fuzz targets, the formatting of
# the sources, and the public interface's two compile-only checks.
# Warnings are errors in every build here.
#
# Each step prints one line with its outcome; the full output of a step goes to
# out/ci/<step>.log and is printed only when the step fails.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)
logs="$root/out/ci"
rm -rf "$logs"
mkdir -p "$logs"
started=$SECONDS

# step TITLE COMMAND...: runs the command quietly and reports how it went; on failure prints its
# log and stops the check. Without a command it only prints the title, and what follows prints
# its own output.
step() {
  local title=$1
  shift
  if [[ $# -eq 0 ]]; then
    printf '=== %s\n' "$title"
    return
  fi
  local log
  log="$logs/$(printf '%s' "$title" | tr -c 'A-Za-z0-9' '-' | tr -s '-' | sed 's/-$//').log"
  local begin=$SECONDS
  if "$@" >"$log" 2>&1; then
    printf 'ok      %-52s %4d s\n' "$title" $((SECONDS - begin))
  else
    printf 'FAILED  %-52s %4d s\n' "$title" $((SECONDS - begin))
    printf -- '--- %s\n' "$log"
    cat "$log"
    printf -- '--- end of %s\n' "$log"
    exit 1
  fi
}

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DKELMO_WARNINGS_AS_ERRORS=ON "$@"
  cmake --build "$dir" -j"$jobs"
}

# A host of the installed package built with nothing but pkg-config's flags, and run.
pkg_config_host() {
  local prefix=$1
  local out=$2
  local modules=(kelmo)
  local defines=()
  if [[ -n "$(find "$prefix" -name kelmo-sdl.pc)" ]]; then
    modules=(kelmo-sdl)
    defines=(-DKELMO_PACKAGE_WITH_SDL)
  fi
  local pc_dir
  pc_dir=$(dirname "$(find "$prefix" -name kelmo.pc)")
  local flags
  flags=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs "${modules[@]}")
  echo "pkg-config --cflags --libs ${modules[*]}: $flags"
  # shellcheck disable=SC2086 # the flags are words
  c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror "${defines[@]}" tests/package/main.cpp \
    $flags -o "$out"
  # A shared install is found where it was installed, as a host's loader would be told.
  LD_LIBRARY_PATH="$(PKG_CONFIG_PATH="$pc_dir" pkg-config --variable=libdir kelmo)" "$out"
}

# The static libraries installed into a fresh prefix; then two small hosts find them there, one
# with find_package and one with pkg-config, and each must see its menu item's callback.
installed_static_package() {
  local build=build-ci-package
  configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DKELMO_BUILD_TESTS=OFF \
    -DKELMO_BUILD_EXAMPLES=OFF -DKELMO_BUILD_BENCHMARKS=OFF
  rm -rf "$build/prefix"
  cmake --install "$build" --prefix "$build/prefix"
  cmake -S tests/package -B "$build/consumer" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$root/$build/prefix"
  cmake --build "$build/consumer" -j"$jobs"
  "$build/consumer/kelmo_package_consumer"
  pkg_config_host "$build/prefix" "$build/pkg_config_host"
}

# The Clang build makes shared libraries: the examples link and run against them, the installed
# ones serve a pkg-config host, and the library exports nothing of its internals.
shared_libraries() {
  local build=build-ci-clang
  ctest --test-dir "$build" -R '^example_' --output-on-failure
  rm -rf "$build/prefix"
  cmake --install "$build" --prefix "$build/prefix"
  pkg_config_host "$build/prefix" "$build/pkg_config_host"
  local leaked
  leaked=$(find "$build/prefix" -name 'libkelmo*.so*' -type f -exec nm -DC --defined-only {} + |
    grep -E '^[0-9a-f]+ [A-Za-z] ((typeinfo|vtable) for )?Kelmo::detail::' || true)
  if [[ -n "$leaked" ]]; then
    echo "internal symbols exported:"
    echo "$leaked"
    return 1
  fi
  echo "no internal symbol exported"
}

formatting() {
  local sources
  mapfile -t sources < <(find include src tests examples backends bench -type f \
    \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) 2>/dev/null | sort)
  clang-format --dry-run -Werror "${sources[@]}"
  echo "${#sources[@]} files formatted"
}

# The file expects no errors and no warnings, so any output fails.
conformance() {
  local output
  if ! output=$(c++ -std=c++20 -Wall -Wextra -fsyntax-only -I"$root/include" "$1" 2>&1) ||
    [[ -n "$output" ]]; then
    echo "$output"
    return 1
  fi
  echo "$(basename "$1") compiles cleanly"
}

step "setup (Debian packages)" bash scripts/setup-debian.sh tests

# Any sanitizer report ends the test that produced it, and so fails the run.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

# -O1 keeps the sanitized tests quick while leaving stack traces readable.
step "GCC build with AddressSanitizer and UBSan" configure_and_build build-ci-gcc \
  -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKELMO_SANITIZE=ON
step "tests (ctest)" ctest --test-dir build-ci-gcc --output-on-failure -j"$jobs"
tests_summary=$(grep -E '^[0-9]+% tests passed' "$logs/tests-ctest.log" || true)
step "Clang build, shared libraries" configure_and_build build-ci-clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON
step "shared libraries: examples, pkg-config host, exports" shared_libraries
step "installed static package: CMake and pkg-config hosts" installed_static_package
step "fuzz targets, fixed runs under ASan and UBSan" bash scripts/fuzz.sh check
step "formatting (clang-format)" formatting
# The committed interface, and the additions beyond it, each compile on their own.
for interface_file in api-conformance.cpp api-next.cpp; do
  if [[ -f "$root/../shared/$interface_file" ]]; then
    step "public interface: $interface_file" conformance "$root/../shared/$interface_file"
  fi
done

echo "all checks passed in $((SECONDS - started)) s; logs in out/ci/"
# ctest's "100% tests passed, 0 tests failed out of N", as the plain closing line.
if [[ "$tests_summary" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
  echo "tests: $((BASH_REMATCH[2] - BASH_REMATCH[1])) passed, ${BASH_REMATCH[1]} failed"
fi
