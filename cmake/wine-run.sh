#!/bin/sh
# Runs a cross-built executable under Wine with the harness's prefix and display.
: "${WINEPREFIX:?run the tests through scripts/test.sh, which prepares Wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
out=$(mktemp) && err=$(mktemp) || exit 1
# What the program wrote reaches the caller also when the caller stops it.
trap 'cat "$out"; cat "$err" >&2; rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err"
status=$?
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
  # On a loaded machine a Wine process very rarely ends at its start, before
  # the program has written anything: such a start is made once more, and
  # said (scripts/test.sh names it at the end).
  echo "wine-run: $1 ended with status $status before writing anything; started again" >&2
  [ -z "${VANTORA_WINE_RESTARTS:-}" ] || echo "$*" >>"$VANTORA_WINE_RESTARTS"
  wine "$@" >"$out" 2>"$err"
  status=$?
fi
# A process that ends before it writes anything leaves at least this line.
[ "$status" -eq 0 ] || echo "wine-run: $1 ended with status $status" >>"$err"
exit "$status"
