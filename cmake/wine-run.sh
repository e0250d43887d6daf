#!/bin/sh
# Runs a cross-built executable under Wine with the harness's prefix and display.
: "${WINEPREFIX:?run the tests through scripts/test.sh, which prepares Wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine "$@"
status=$?
# A process that ends before it writes anything leaves at least this line.
[ "$status" -eq 0 ] || echo "wine-run: $1 ended with status $status" >&2
exit "$status"
