#!/usr/bin/env bash
# Line coverage of the receipt core that the fuzz corpus reaches: replays the
# corpus and seeds of fuzz/run.sh once through a build instrumented for
# coverage (build-fuzz/coverage/) and prints llvm-cov's report.
# Usage: fuzz/coverage.sh (after fuzz/run.sh, whose compiler and corpus it uses)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ="$ROOT/build-fuzz"
BUILD="$FUZZ/coverage"
TARGETS=(whole_number_fuzzer financial_numerals_fuzzer row_amounts_fuzzer)

CXX=clang++ cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ_COVERAGE=ON >/dev/null
cmake --build "$BUILD" >/dev/null
rm -f "$BUILD"/*.profraw

for target in "${TARGETS[@]}"; do
  # -runs=0: run every input once and stop. Its progress lines are dropped; an
  # input that fails still stops this script through its exit status.
  LLVM_PROFILE_FILE="$BUILD/$target.profraw" "$BUILD/$target" -runs=0 "$FUZZ/corpus/$target" "$FUZZ/seeds/$target" \
    >/dev/null 2>&1
done
llvm-profdata merge -sparse "$BUILD"/*.profraw -o "$BUILD/corpus.profdata"
# The core's files that the targets call into.
llvm-cov report "$BUILD/${TARGETS[0]}" -object "$BUILD/${TARGETS[1]}" -object "$BUILD/${TARGETS[2]}" \
  -instr-profile="$BUILD/corpus.profdata" \
  "$ROOT"/core/src/{whole_number,number_chars,financial_numerals,amounts,job_rows,line_total}.cpp \
  "$ROOT/core/src/utf8.hpp" "$ROOT/core/include/receipt/number_chars.hpp"
