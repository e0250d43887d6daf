#!/usr/bin/env bash
# Builds Vantora (the clock alone, not the tests) and starts it under Wine:
# in a window of its own on this desktop, or, without a display, on a
# virtual screen (Xvfb) with a screenshot once the clock's digits show.
# VANTORA_RUN_SECONDS=N ends it N seconds after it has shown instead of at
# Exit or Ctrl+C; VANTORA_WINEPREFIX runs it in another prefix than
# build/wineprefix.
# It ends the clock as the clock's own close does: it asks the clock's window
# to close and waits for the program to end, so that the choices and the
# placement are saved; then it stops what it started. Where that cannot be
# done, it says so before it stops the clock unsaved.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
echo "run: building Vantora.exe in $build_dir"
bash "$root/scripts/build.sh" "$build_dir" Vantora
exe="$build_dir/Vantora.exe"
# The close request needs xdotool and python3's ctypes with libX11: without
# them the clock could only be killed, which loses its choices, so it is not
# started at all.
if ! command -v xdotool >/dev/null ||
  ! python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' >/dev/null 2>&1; then
  echo "run: ERROR: xdotool, or python3 with ctypes and libX11.so.6, is missing, so the run" \
    "command could not close the clock as its close button does; not starting it" \
    "(scripts/setup.sh installs them)" >&2
  exit 1
fi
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
    print("run: cannot open the X display for the close request", file=sys.stderr)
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
if not sent:
    print("run: the X server refused the close request", file=sys.stderr)
sys.exit(0 if sent else 1)
PY
}

# Closes the clock as its close button does and waits for it to end; a
# window that is not there yet is waited for (the clock may be starting),
# and a clock without a window may be ending by itself. Says why, and fails,
# when the clock is still running after that.
close_clock() {
  local window asked="" deadline=$((SECONDS + 60))
  while kill -0 "$clock" 2>/dev/null; do
    if [ -z "$asked" ]; then
      window=$(clock_window)
      if [ -n "$window" ]; then
        if ! request_close "$window"; then
          why="the close request could not be sent to its window on $DISPLAY"
          return 1
        fi
        asked=1
        # Generous: a loaded machine may take a while to save and end.
        deadline=$((SECONDS + 60))
      fi
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      if [ -n "$asked" ]; then
        why="it did not end within 60 s of the close request"
      else
        why="it showed no window to close within 60 s"
      fi
      return 1
    fi
    sleep 0.1
  done
}

# Ends the run; a clock that had to be stopped unsaved fails it.
stop() {
  trap - INT TERM
  local why="" unsaved=""
  if [ -n "$clock" ] && kill -0 "$clock" 2>/dev/null; then
    echo "run: closing the clock, which saves its settings and placement"
    if ! close_clock; then
      unsaved=1
      echo "run: WARNING: the clock could not be closed as its close button does: $why." >&2
      echo "run: WARNING: stopping it unsaved; the choices and placement since its last save are lost." >&2
      kill "$clock" 2>/dev/null || true
    fi
    wait "$clock" 2>/dev/null || true
  fi
  echo "run: stopping Wine"
  wine_env_stop
  [ -z "$unsaved" ] || exit 1
}

# A value of the clock's settings as the plain number it is stored as, or
# nothing.
stored_number() {
  wine reg query 'HKCU\Software\Morvenix Corporation\Vantora\Options' /v "$1" </dev/null \
    2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 \{1,\}REG_SZ \{1,\}\([0-9]\{1,8\}\)$/\1/p"
}

# The colour of the clock's lit digits as "#RRGGBB": its stored choice, or
# green (its default) when none is stored as a plain number or when it equals
# the background's, as the clock itself takes them. A Windows colour is
# 0x00BBGGRR.
digit_colour() {
  local digit back
  digit=$(stored_number ColorDigit)
  back=$(stored_number ColorBack)
  digit=$((10#${digit:-65280}))
  if [ "$digit" -gt 16777215 ] || [ "$digit" -eq "$((10#${back:-8388608}))" ]; then
    digit=65280
  fi
  printf '#%02X%02X%02X\n' $((digit & 255)) $((digit >> 8 & 255)) $((digit >> 16 & 255))
}

# The part of the window $1 that lies on the screen, as ImageMagick's
# WIDTHxHEIGHT+X+Y; nothing when none of it does.
on_screen() {
  local X=0 Y=0 WIDTH=0 HEIGHT=0 screen_width screen_height
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  read -r screen_width screen_height < <(xdotool getdisplaygeometry)
  local left=$((X < 0 ? 0 : X)) top=$((Y < 0 ? 0 : Y))
  local right=$((X + WIDTH > screen_width ? screen_width : X + WIDTH))
  local bottom=$((Y + HEIGHT > screen_height ? screen_height : Y + HEIGHT))
  [ "$right" -gt "$left" ] && [ "$bottom" -gt "$top" ] &&
    echo "$((right - left))x$((bottom - top))+$left+$top"
}

# Whether the screen's rectangle $1 shows the colour $2.
shows_colour() {
  local colours
  colours=$(import -window root -crop "$1" +repage ppm:- 2>/dev/null |
    convert - -depth 8 -unique-colors txt:- 2>/dev/null) || return 1
  grep -qi -- " $2 " <<<"$colours"
}

trap stop EXIT
trap 'exit 130' INT TERM
echo "run: preparing Wine"
wine_env_start "$build_dir" "${VANTORA_WINEPREFIX:-$build_dir/wineprefix}"
colour=$(digit_colour)
echo "run: starting $exe"
# In a session of its own, so that a Ctrl+C reaches this script only, which
# then closes the clock.
setsid wine "$exe" &
clock=$!
# The window's title is the application's. Generous limits: a loaded
# machine may take long to start Wine and the clock.
window=""
deadline=$((SECONDS + 120))
while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$clock" 2>/dev/null; do
  window=$(clock_window)
  [ -n "$window" ] || sleep 0.2
done
if ! kill -0 "$clock" 2>/dev/null; then
  status=0
  wait "$clock" || status=$?
  echo "run: ERROR: the clock ended by itself (status $status) as it started" >&2
  exit 1
fi
[ -n "$window" ] || echo "run: WARNING: the clock's window did not appear within 120 s" >&2
if [ -z "$had_display" ]; then
  echo "run: no display here; Vantora runs on the virtual screen $DISPLAY."
  # The digits show once the clock's window, where it lies on the screen,
  # holds the colour of the lit digits.
  area="" shown="" empty_searches=0
  deadline=$((SECONDS + 60))
  while [ -n "$window" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$clock" 2>/dev/null; do
    # A search can come back empty for a moment while the program's windows
    # come and go (xdotool gives up on a window that goes as it looks); the
    # window found last stays the one to look at until another is found.
    found=$(clock_window)
    if [ -n "$found" ]; then window=$found; else empty_searches=$((empty_searches + 1)); fi
    area=$(on_screen "$window" || true)
    if [ -n "$area" ] && shows_colour "$area" "$colour"; then
      shown=1
      break
    fi
    sleep 0.2
  done
  shot="$build_dir/vantora-screen.png"
  import -window root "$shot"
  if [ -n "$shown" ]; then
    echo "run: the clock's digits show ($colour in its window at $area)."
  elif [ -n "$window" ]; then
    echo "run: WARNING: the clock's digits ($colour) did not show in its window within" \
      "60 s (window $window, on the screen at ${area:-nowhere}; $empty_searches searches" \
      "found no window); the screen is saved as it is." >&2
  else
    echo "run: WARNING: the screen is saved without the clock's window." >&2
  fi
  echo "run: screenshot saved to $shot"
fi
if [ -n "${VANTORA_RUN_SECONDS:-}" ]; then
  sleep "$VANTORA_RUN_SECONDS"
  echo "run: stopping the clock after $VANTORA_RUN_SECONDS s."
  exit 0
fi
echo "run: choose Exit in the clock's right-click menu (or press Ctrl+C) to end it."
wait "$clock" || true
