#!/usr/bin/env bash
# The run command ends the clock the way the clock's own close does, so a
# timed run leaves the settings and the placement in its prefix's registry;
# its screenshot is taken once the clock's window shows the digits (green, as
# no colour is stored).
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

shot="$build_dir/vantora-screen.png"
rm -f "$shot"
log="$build_dir/run-command-test.log"
VANTORA_BUILD_DIR=$build_dir VANTORA_WINEPREFIX=$prefix VANTORA_FORCE_XVFB=1 \
  VANTORA_RUN_SECONDS=3 bash "$root/scripts/run.sh" 2>&1 | tee "$log"

status=0
# The digits were there when the screenshot was taken: the window's part of
# it, as the run command reported it, holds the lit digits' green.
area=$(sed -n 's/^run: the clock.s digits show (#00FF00 in its window at \([0-9x+]*\))\.$/\1/p' "$log")
if [ -z "$area" ]; then
  echo "FAIL: the run command did not report the green digits in the clock's window" >&2
  status=1
elif ! grep -qi ' #00FF00 ' <<<"$(convert "$shot" -crop "$area" +repage -depth 8 -unique-colors txt:-)"; then
  echo "FAIL: the screenshot $shot shows no green digits in the clock's window at $area" >&2
  status=1
fi
if grep -q "^run: WARNING" "$log"; then
  echo "FAIL: the run command warned (see above)" >&2
  status=1
fi

# The wineserver has written the registry out when it stopped.
options=$(sed -n '/^\[Software\\\\Morvenix Corporation\\\\Vantora\\\\Options\]/,/^\[/{/^\[/d;p;}' \
  "$prefix/user.reg")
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
