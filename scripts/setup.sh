#!/usr/bin/env bash
# Installs what building, running and testing Vantora here needs (Debian),
# once; safe to run again. Called by run.sh, test.sh and bench-clock.sh.
# `setup.sh --list` prints the packages, one a line, and installs nothing.
#
# Every program that scripts/*.sh, cmake/wine-run.sh and the tests call comes
# from one of these packages or from Debian's Essential set (bash, coreutils,
# util-linux's setsid, grep, sed, dpkg), besides apt-get itself: nothing else
# is taken for granted.
set -euo pipefail
packages=(
  cmake make               # configure, build, ctest (cmake's make is only a recommendation)
  g++-mingw-w64-x86-64     # the cross compilers, windres and objdump
  wine wine64              # wine, wineboot and wineserver are wine's; wine64 only recommends it
  fonts-wine               # the fonts Wine draws its menus, dialogs and frame glyphs with
  fonts-liberation         # Arial for Wine (as Liberation Sans): the caption buttons' signs
  xvfb                     # the virtual screen where there is no display
  xdotool                  # finds the clock's window; keys and clicks in the tests
  imagemagick              # import and convert: the screenshots and their colours
  python3                  # the run command's close request (ctypes, libX11); the benchmark
  googletest               # the tests' framework, built from its sources
)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

need=()
for pkg in "${packages[@]}"; do
  # Installed, not merely known (a removed package keeps a status too).
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" = installed ] || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: ERROR: installing ${need[*]} needs root, and there is no sudo here:" \
        "run this as root, or install them yourself (apt-get install ${need[*]})" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "setup: installing ${need[*]} with ${sudo[*]:+sudo }apt-get"
  # apt's own progress stays visible: the first install takes minutes. env
  # carries the front end through sudo, which drops the caller's variables.
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
fi

# What the scripts and the tests call, from the packages above: checked once
# more, so that a broken install is said here rather than halfway through a run.
missing=()
for tool in cmake ctest make x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix \
  x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump wine wineboot wineserver Xvfb xdotool \
  import convert python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' >/dev/null 2>&1 ||
  missing+=("python3's ctypes with libX11.so.6")
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=("GoogleTest's sources in /usr/src/googletest")
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: ERROR: missing after the install: ${missing[*]}" >&2
  exit 1
fi
