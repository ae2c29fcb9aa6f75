#!/usr/bin/env bash
# Runs every test: the C++ core suite under CTest, then the Python suites
# (companion, module, windows) under a virtual X display.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"

echo "== C++ formatting (clang-format)"
mapfile -t cpp_files < <(cd "$ROOT" && git ls-files '*.cpp' '*.hpp')
(cd "$ROOT" && clang-format --dry-run --Werror "${cpp_files[@]}")

echo "== Python lint and formatting (ruff)"
(cd "$ROOT" && .venv/bin/ruff check --quiet . && .venv/bin/ruff format --check --quiet .)

echo "== C++ core (ctest)"
ctest --test-dir "$ROOT/build" --output-on-failure

echo "== Python (pytest under Xvfb)"
cd "$ROOT"
xvfb-run -a -s "-screen 0 1280x1024x24" "$ROOT/.venv/bin/python" -m pytest "$@"
