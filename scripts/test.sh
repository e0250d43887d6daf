#!/usr/bin/env bash
# Builds Vantora and every test, then runs them all under Wine (ctest).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start "$build_dir"
cd "$build_dir"
if [ $# -gt 0 ]; then
  ctest --output-on-failure "$@"
else
  # Unit tests in parallel; the end-to-end tests drive the screen, one at a time.
  ctest --output-on-failure -j"$(nproc)" -LE e2e
  ctest --output-on-failure -L e2e
fi
