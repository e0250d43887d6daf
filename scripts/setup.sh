#!/usr/bin/env bash
# Installs what building and running Vantora here needs (Debian), once.
# Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail
need=()
for pkg in cmake make wine64 g++-mingw-w64-x86-64 xvfb xdotool imagemagick x11-utils googletest; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]} with apt-get"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # apt's own progress stays visible: the first install takes minutes.
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${need[@]}"
fi
