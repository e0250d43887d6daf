#!/bin/sh
# Runs a cross-built executable under Wine with the harness's prefix and display.
: "${WINEPREFIX:?run the tests through scripts/test.sh, which prepares Wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
