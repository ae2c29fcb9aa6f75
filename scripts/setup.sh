#!/usr/bin/env bash
# One-shot set-up for a fresh Debian machine (run as root): system packages when
# missing, the virtual environment with pinned Python packages, and the C++ build.
# Safe to run again: every step skips what is already in place.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VENV="$ROOT/.venv"
BUILD="$ROOT/build"
PYTHON="${PYTHON:-python3.11}"

DEBIAN_PACKAGES=(
  xvfb xdotool x11-utils imagemagick fonts-noto-cjk fonts-cwtex-ming fonts-cwtex-heib
  libboost-dev libgtest-dev googletest
  libcairo2-dev libpango1.0-dev poppler-utils
  ninja-build pkg-config clang-format
  dbus python3-dbusmock
  cups printer-driver-cups-pdf xdg-utils
  libreoffice-calc-nogui
)

bash "$ROOT/scripts/install_debian_packages.sh" setup "${DEBIAN_PACKAGES[@]}"

if [[ ! -x "$VENV/bin/python" ]]; then
  echo "setup: creating virtual environment in $VENV"
  "$PYTHON" -m venv "$VENV"
fi
stamp="$VENV/.requirements.sha"
want="$(sha256sum "$ROOT/requirements.txt" | cut -d' ' -f1)"
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
  echo "setup: installing Python packages"
  "$VENV/bin/python" -m pip install -q --upgrade pip
  "$VENV/bin/python" -m pip install -q -r "$ROOT/requirements.txt"
  echo "$want" >"$stamp"
fi

"$VENV/bin/python" -c "import tkinter" 2>/dev/null || {
  echo "setup: this Python has no tkinter; install a Python 3.11 built with Tk 8.6" >&2
  exit 1
}

cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DPython_EXECUTABLE="$VENV/bin/python" \
  -Dpybind11_DIR="$("$VENV/bin/python" -m pybind11 --cmakedir)" >/dev/null
cmake --build "$BUILD"
