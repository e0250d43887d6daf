#!/usr/bin/env bash
# Builds Vantora and every test, then runs them all under Wine (ctest).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
# A prefix of their own: the tests keep out of the one the run command gives the clock.
wine_env_start "$build_dir" "$build_dir/test-wineprefix"
cd "$build_dir"
status=0
# cmake/wine-run.sh notes here every Wine start it had to make again.
export VANTORA_WINE_RESTARTS="$build_dir/wine-restarts.log"
: >"$VANTORA_WINE_RESTARTS"
retried_report=""
# Runs one phase; a test that fails gets one more run, and fails the phase if
# it fails again. Every test that needed that second run is named at the end,
# so that a flaky pass is seen rather than hidden.
run_phase() {
  local log=$1; shift
  ctest --output-on-failure --no-tests=error --repeat until-pass:2 "$@" | tee "$log" || status=$?
  # ctest numbers a test's first run ("3/29 Test #230: ...") but not a repeat.
  local name
  while read -r name; do
    [ -n "$name" ] || continue
    if grep -qE "^[[:space:]]+[0-9]+ - $name " "$log"; then
      retried_report+="  $name (failed again)"$'\n'
    else
      retried_report+="  $name (passed on the second run)"$'\n'
    fi
  done < <(sed -nE 's/^ +Test +#[0-9]+: ([^ ]+) .*/\1/p' "$log" | sort -u)
}
if [ $# -gt 0 ]; then
  ctest --output-on-failure "$@" || status=$?
else
  # One at a time: most tests own windows, and activation, focus and the
  # stacking order are shared by everything on the screen. The end-to-end
  # tests, which start the real program, come last.
  run_phase "$build_dir/unit-ctest.log" -LE e2e
  run_phase "$build_dir/e2e-ctest.log" -L e2e
  while read -r line; do
    retried_report+="  $line (Wine's start failed before it wrote anything; started again)"$'\n'
  done <"$VANTORA_WINE_RESTARTS"
  if [ -n "$retried_report" ]; then
    echo
    echo "Tests that failed their first run:"
    printf '%s' "$retried_report"
  fi
fi
# The tests clean up after themselves: no key or value of the clock stays
# in their prefix.
left_behind() {
  if wine reg query "$@" </dev/null >/dev/null 2>&1; then
    echo "test: the tests left $* behind in $WINEPREFIX" >&2
    status=1
  fi
}
left_behind 'HKCU\Software\Morvenix Corporation\Vantora'
left_behind 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v Vantora
exit "$status"
