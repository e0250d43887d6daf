#!/usr/bin/env bash
# Builds Vantora (the clock alone, not the tests) and starts it under Wine:
# in a window of its own on this desktop, or, without a display, on a
# virtual screen (Xvfb) with a screenshot once the clock shows.
# VANTORA_RUN_SECONDS=N ends it after N seconds instead of at Exit or Ctrl+C;
# VANTORA_WINEPREFIX runs it in another prefix than build/wineprefix.
# It ends the clock as the clock's own close does: it asks the clock's window
# to close and waits for the program to end, so that the choices and the
# placement are saved; then it stops what it started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
echo "run: building Vantora.exe in $build_dir"
bash "$root/scripts/build.sh" "$build_dir" Vantora
exe="$build_dir/Vantora.exe"
source "$root/scripts/wine-env.sh"
had_display=${DISPLAY:-}
[ "${VANTORA_FORCE_XVFB:-0}" = 1 ] && had_display=""
clock=""

# The clock's form: the largest of the clock's windows with the
# application's title (the application's own window is a point).
clock_window() {
  local window best="" area=0 WIDTH HEIGHT
  for window in $(xdotool search --pid "$clock" --name '^Vantora$' 2>/dev/null); do
    # A window that has just gone has no geometry.
    WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then
      area=$((WIDTH * HEIGHT))
      best=$window
    fi
  done
  echo "$best"
}

# Asks the window to close, as a window manager's close button does: Wine
# turns the request into the window's own close command.
request_close() {
  python3 - "$1" <<'PY'
import ctypes, sys
c = ctypes
class ClientMessage(c.Structure):
    _fields_ = [("type", c.c_int), ("serial", c.c_ulong), ("send_event", c.c_int),
                ("display", c.c_void_p), ("window", c.c_ulong), ("message_type", c.c_ulong),
                ("format", c.c_int), ("data", c.c_long * 5)]
class Event(c.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", c.c_long * 24)]
x = c.CDLL("libX11.so.6")
x.XOpenDisplay.restype = c.c_void_p
x.XOpenDisplay.argtypes = [c.c_char_p]
x.XInternAtom.restype = c.c_ulong
x.XInternAtom.argtypes = [c.c_void_p, c.c_char_p, c.c_int]
x.XSendEvent.argtypes = [c.c_void_p, c.c_ulong, c.c_int, c.c_long, c.POINTER(Event)]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [c.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit(1)
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1])
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
sent = x.XSendEvent(display, event.xclient.window, 0, 0, c.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
sys.exit(0 if sent else 1)
PY
}

stop() {
  trap - INT TERM
  if [ -n "$clock" ] && kill -0 "$clock" 2>/dev/null; then
    echo "run: closing the clock, which saves its settings and placement"
    local window; window=$(clock_window)
    if [ -n "$window" ] && request_close "$window"; then
      # Generous: a loaded machine may take a while to save and end.
      for _ in $(seq 1 600); do
        kill -0 "$clock" 2>/dev/null || break
        sleep 0.1
      done
    fi
    if kill -0 "$clock" 2>/dev/null; then
      echo "run: the clock did not end when asked; stopping it unsaved" >&2
      kill "$clock" 2>/dev/null || true
    fi
    wait "$clock" 2>/dev/null || true
  fi
  echo "run: stopping Wine"
  wine_env_stop
}
trap stop EXIT
trap 'exit 130' INT TERM
echo "run: preparing Wine"
wine_env_start "$build_dir" "${VANTORA_WINEPREFIX:-$build_dir/wineprefix}"
echo "run: starting $exe"
# In a session of its own, so that a Ctrl+C reaches this script only, which
# then closes the clock.
setsid wine "$exe" &
clock=$!
# The window's title is the application's; wait for it, then for a paint.
for _ in $(seq 1 300); do
  [ -n "$(clock_window)" ] && break
  sleep 0.2
done
if [ -z "$had_display" ]; then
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
