#!/usr/bin/env bash
# Builds Vantora and starts it under Wine: in a window of its own on this
# desktop, or, without a display, on a virtual screen (Xvfb) with a
# screenshot once the clock shows. VANTORA_RUN_SECONDS=N ends it after N
# seconds instead of at Exit or Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$build_dir"
exe="$build_dir/Vantora.exe"
source "$root/scripts/wine-env.sh"
had_display=${DISPLAY:-}
clock=""
stop() {
  if [ -n "$clock" ] && kill -0 "$clock" 2>/dev/null; then kill "$clock" 2>/dev/null || true; fi
  wine_env_stop
}
trap stop EXIT
wine_env_start "$build_dir"
wine "$exe" &
clock=$!
if [ -z "$had_display" ]; then
  # The window's title is the application's; wait for it, then for a paint.
  for _ in $(seq 1 100); do
    xdotool search --name '^Vantora$' >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 2
  shot="$build_dir/vantora-screen.png"
  import -window root "$shot"
  echo "run: no display here; Vantora runs on the virtual screen $DISPLAY."
  echo "run: screenshot saved to $shot"
fi
if [ -n "${VANTORA_RUN_SECONDS:-}" ]; then
  sleep "$VANTORA_RUN_SECONDS"
  echo "run: stopping the clock after $VANTORA_RUN_SECONDS s."
  exit 0
fi
echo "run: choose Exit in the clock's right-click menu (or press Ctrl+C) to end it."
wait "$clock" || true
