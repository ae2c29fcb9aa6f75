#!/usr/bin/env bash
# Builds the receipt core's libFuzzer targets with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer in build-fuzz/, then runs each for a
# bounded time from generated seeds.
# Usage: fuzz/run.sh [seconds per target, default 60]
# The corpus each run grows stays in build-fuzz/corpus/<target>/ for the next
# run; an input that breaks a target is saved in build-fuzz/findings/<target>/
# and the full log in build-fuzz/logs/<target>.log.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDS_EACH="${1:-60}"
TARGETS=(whole_number_fuzzer financial_numerals_fuzzer row_amounts_fuzzer)

# Longest input: room for a number past the digit limit in four-byte digits,
# and for amounts longer than any receipt total.
declare -A MAX_LEN=([whole_number_fuzzer]=20000 [financial_numerals_fuzzer]=10000 [row_amounts_fuzzer]=20000)
declare -A DICTIONARY=([whole_number_fuzzer]=number_texts.dict [row_amounts_fuzzer]=row_texts.dict)

# clang with its libFuzzer and sanitizer runtimes, and llvm's coverage tools for
# fuzz/coverage.sh: only fuzzing needs them.
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)
bash "$ROOT/scripts/install_debian_packages.sh" fuzz "${FUZZ_PACKAGES[@]}"

CXX=clang++ cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD"
python3 "$ROOT/fuzz/make_seeds.py" "$BUILD/seeds"

failed=()
for target in "${TARGETS[@]}"; do
  mkdir -p "$BUILD/corpus/$target" "$BUILD/findings/$target" "$BUILD/logs"
  options=(-max_total_time="$SECONDS_EACH" -max_len="${MAX_LEN[$target]}" -timeout=10 -print_final_stats=1
    -artifact_prefix="$BUILD/findings/$target/")
  if [[ -n "${DICTIONARY[$target]:-}" ]]; then
    options+=(-dict="$BUILD/seeds/${DICTIONARY[$target]}")
  fi
  log="$BUILD/logs/$target.log"
  echo "== $target (${SECONDS_EACH} s)"
  if "$BUILD/$target" "${options[@]}" "$BUILD/corpus/$target" "$BUILD/seeds/$target" >"$log" 2>&1; then
    grep -E '^#[0-9]+' "$log" | tail -n 1
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"
  else
    failed+=("$target")
    tail -n 40 "$log"
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: ${failed[*]} broke; inputs in $BUILD/findings/, logs in $BUILD/logs/" >&2
  exit 1
fi
