#!/usr/bin/env bash
# Wine for this project: its own prefix, a persistent wineserver and an X
# display (Xvfb on a free display number when there is none). Sourced;
# wine_env_start BUILD_DIR [PREFIX] (default BUILD_DIR/wineprefix, the run
# command's), wine_env_stop stops exactly what it started.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
VANTORA_XVFB_PID=""
VANTORA_STARTED_WINESERVER=""

wine_env_start() {
  local build_dir=$1
  export WINEPREFIX="${2:-$build_dir/wineprefix}"
  if [ -z "${DISPLAY:-}" ] || [ "${VANTORA_FORCE_XVFB:-0}" = 1 ]; then
    local fifo; fifo=$(mktemp -u); mkfifo "$fifo"
    # A session of its own: a Ctrl+C at the terminal must not end the screen
    # under programs that are still closing.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    VANTORA_XVFB_PID=$!
    local num; read -r num <"$fifo"; rm -f "$fifo"
    export DISPLAY=":$num"
    echo "wine-env: Xvfb on $DISPLAY (pid $VANTORA_XVFB_PID)"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env: creating the Wine prefix $WINEPREFIX (once; it takes a while)"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  wineserver -p
  VANTORA_STARTED_WINESERVER=1
  # Wine's own services and desktop start with the first program; start them
  # now, away from the test runner's pipes, which they would hold open.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # A crashing program ends at once instead of waiting in winedbg's dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
  # No window manager runs on our own Xvfb: with managed windows Wine waits
  # two seconds for one at every hide. On a desktop the window manager frames them.
  if [ -n "$VANTORA_XVFB_PID" ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
  else
    wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f </dev/null >/dev/null 2>&1 || true
  fi
}

wine_env_stop() {
  if [ -n "$VANTORA_STARTED_WINESERVER" ]; then
    wineserver -k 2>/dev/null || true
    VANTORA_STARTED_WINESERVER=""
  fi
  if [ -n "$VANTORA_XVFB_PID" ]; then
    kill "$VANTORA_XVFB_PID" 2>/dev/null || true
    wait "$VANTORA_XVFB_PID" 2>/dev/null || true
    VANTORA_XVFB_PID=""
  fi
}
