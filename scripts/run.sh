#!/usr/bin/env bash
# Builds Vantora and starts it under Wine: in a window of its own on this
# desktop, or, without a display, on a virtual screen with a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$build_dir"
exe="$build_dir/Vantora.exe"
if [ ! -f "$exe" ]; then
  echo "run: the clock window is not built yet; the build made the libraries and tests only." >&2
  exit 1
fi
source "$root/scripts/wine-env.sh"
had_display=${DISPLAY:-}
trap wine_env_stop EXIT
wine_env_start "$build_dir"
if [ -n "$had_display" ]; then
  wine "$exe"
else
  wine "$exe" &
  clock=$!
  sleep "${VANTORA_SCREENSHOT_DELAY:-8}"
  shot="$build_dir/vantora-screen.png"
  import -window root "$shot"
  echo "run: no display here; Vantora runs on the virtual screen $DISPLAY."
  echo "run: screenshot saved to $shot"
  echo "run: press Ctrl+C to stop it."
  wait "$clock" || true
fi
