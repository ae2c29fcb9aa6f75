#!/usr/bin/env bash
# Runs the receipt program after setting up what it needs.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
cd "$ROOT"

if [[ -z "${DISPLAY:-}" ]]; then
  echo "run: no DISPLAY set; starting the window on a virtual screen (xvfb-run)" >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$ROOT/.venv/bin/python" -m dudizirivo "$@"
fi
exec "$ROOT/.venv/bin/python" -m dudizirivo "$@"
