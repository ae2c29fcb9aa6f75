#!/usr/bin/env bash
# Installs the named Debian packages that are not installed yet (run as root).
# Usage: install_debian_packages.sh LABEL PACKAGE...
set -euo pipefail

label="$1"
shift
missing=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "$label: installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
