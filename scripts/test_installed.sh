#!/usr/bin/env bash
# Installs the program as a user does and checks the installed copy: `pip install .` of the source,
# as a fresh clone holds it, into a fresh virtual environment with no constraints, so the build takes
# the newest pybind11 and scikit-build-core the declared bounds allow; then the smoke suite
# (tests/installed) runs that copy from folders outside the source tree.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PYTHON="${PYTHON:-python3.11}"
# The smoke suite itself runs with the development environment's pytest.
bash "$ROOT/scripts/setup.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== Installed program: pip install . into a fresh virtual environment"
# Tracked files and new ones git does not ignore, without the checkout's build output.
mkdir "$work/source"
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$ROOT" && while IFS= read -r -d '' file; do if [[ -e "$file" ]]; then printf '%s\0' "$file"; fi; done) |
  tar -C "$ROOT" --null -T - -cf - | tar -C "$work/source" -xf -
"$PYTHON" -m venv "$work/venv"
started=$SECONDS
# No constraints from the environment either: the bounds in pyproject.toml alone choose the versions.
if ! (cd "$work/source" && env -u PIP_CONSTRAINT -u PIP_BUILD_CONSTRAINT \
  "$work/venv/bin/python" -m pip install -v . >"$work/pip-install.log" 2>&1); then
  cat "$work/pip-install.log"
  echo "test_installed: pip install . failed" >&2
  exit 1
fi
grep -E '^ +Successfully installed .*(pybind11|scikit-build-core)|using CMake' "$work/pip-install.log" | sort -u
echo "installed in $((SECONDS - started)) s"

echo "== Installed program: smoke suite (pytest under Xvfb)"
cd "$ROOT"
DUDIZIRIVO_INSTALLED_PYTHON="$work/venv/bin/python" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$ROOT/.venv/bin/python" -m pytest tests/installed "$@"
