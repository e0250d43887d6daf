#!/usr/bin/env bash
# The run command ends the clock the way the clock's own close does, so a
# timed run leaves the settings and the placement in its prefix's registry.
# It runs in a prefix of its own, BUILD_DIR/run-test-wineprefix, kept between
# runs, with the clock's key deleted first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${1:?usage: run_command_e2e_test.sh BUILD_DIR}
prefix="$build_dir/run-test-wineprefix"
key='HKCU\Software\Morvenix Corporation\Vantora'
if [ -f "$prefix/system.reg" ]; then
  WINEPREFIX=$prefix WINEDEBUG=-all wine reg delete "$key" /f </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w
fi
if grep -q '^\[Software\\\\Morvenix Corporation\\\\Vantora' "$prefix/user.reg" 2>/dev/null; then
  echo "FAIL: the clock's key is still in $prefix before the run" >&2
  exit 1
fi

VANTORA_BUILD_DIR=$build_dir VANTORA_WINEPREFIX=$prefix VANTORA_FORCE_XVFB=1 \
  VANTORA_RUN_SECONDS=3 bash "$root/scripts/run.sh"

# The wineserver has written the registry out when it stopped.
options=$(awk '/^\[Software\\\\Morvenix Corporation\\\\Vantora\\\\Options\]/ {on = 1; next}
  /^\[/ {on = 0} on' "$prefix/user.reg")
status=0
# A setting written only at exit, and the placement.
for value in DigitSize ShowSeconds ColorBack frmMainTimer; do
  if ! grep -q "^\"$value\"=" <<<"$options"; then
    echo "FAIL: no \"$value\" under $key\\Options after a timed run" >&2
    status=1
  fi
done
placement=$(sed -n 's/^"frmMainTimer"="\(.*\)"$/\1/p' <<<"$options")
if [ -n "$placement" ] && ! [[ $placement =~ ^(-?[0-9]+\ ){10}$ ]]; then
  echo "FAIL: the placement \"$placement\" is not ten numbers" >&2
  status=1
fi
[ $status -eq 0 ] && echo "run command: settings and placement saved: $placement"
exit $status
