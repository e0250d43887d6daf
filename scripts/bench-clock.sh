#!/usr/bin/env bash
# Benchmark (not a test): runs the real Vantora.exe, Wine's own clock program
# (clock.exe, which Wine ships) and a minimal window of our own
# (bench/minimal_window.cpp, user32 and gdi32 only) one after the other for
# the same time under Wine on a virtual screen, and prints for each its CPU
# time per minute of ticking (the wineserver's share included), its peak
# memory and its time from start to the first painted window, with
# Vantora's ratios to the other two. BENCH_SECONDS sets the ticking time
# (default 60). It runs in the tests' Wine prefix, not in the run command's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTORA_BUILD_DIR:-$root/build}
seconds=${BENCH_SECONDS:-60}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$build_dir" Vantora minimal_window >/dev/null
source "$root/scripts/wine-env.sh"
export VANTORA_FORCE_XVFB=1
prog=""
stop() {
  if [ -n "$prog" ] && kill -0 "$prog" 2>/dev/null; then kill "$prog" 2>/dev/null || true; fi
  wine_env_stop
}
trap stop EXIT
wine_env_start "$build_dir" "$build_dir/test-wineprefix" >/dev/null
# A first run of the clock: no stored settings or placement.
wine reg delete 'HKCU\Software\Morvenix Corporation\Vantora' /f >/dev/null 2>&1 || true

# The wineserver of this prefix is the one whose working folder is the
# prefix's server folder, named after the prefix's device and inode.
server_dir=$(python3 -c "import os,sys; s=os.stat(sys.argv[1]); print('server-%x-%x' % (s.st_dev, s.st_ino))" "$WINEPREFIX")
server_pid=""
for p in /proc/[0-9]*; do
  cwd=$(readlink "$p/cwd" 2>/dev/null || true)
  if [ "${cwd##*/}" = "$server_dir" ] && grep -q wineserver "$p/comm" 2>/dev/null; then
    server_pid=${p#/proc/}
  fi
done
[ -n "$server_pid" ] || { echo "bench: no wineserver found for $WINEPREFIX" >&2; exit 1; }

# One program: "label exe [seconds]". Prints "label cpu_ms_per_min peak_kib
# first_paint_ms program_ms wineserver_ms"; with 0 seconds only the first paint.
measure() {
  local label=$1 exe=$2 run=${3:-$seconds}
  local start_ns; start_ns=$(date +%s%N)
  wine "$exe" >/dev/null 2>&1 &
  prog=$!
  python3 - "$prog" "$start_ns" "$server_pid" "$run" "$label" <<'PY'
import os, subprocess, sys, time

pid, start_ns, server, seconds, label = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
tick = os.sysconf("SC_CLK_TCK")

def cpu(p):
    with open(f"/proc/{p}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / tick  # utime + stime, ms

def windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout.split()
    best = None
    for w in out:
        g = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w], capture_output=True, text=True).stdout
        d = dict(line.split("=", 1) for line in g.split() if "=" in line)
        area = int(d.get("WIDTH", 0)) * int(d.get("HEIGHT", 0))
        if area > 100 and (best is None or area > best[0]):
            best = (area, int(d["X"]), int(d["Y"]), int(d["WIDTH"]), int(d["HEIGHT"]))
    return best

def painted(win):
    # The middle half of the window, where digits or hands are: more than one
    # colour there means the program has drawn.
    _, x, y, w, h = win
    raw = subprocess.run(["import", "-window", "root", "-crop", f"{w//2}x{h//2}+{x+w//4}+{y+h//4}",
                          "rgb:-"], capture_output=True).stdout
    colours = {raw[i:i + 3] for i in range(0, len(raw) - 2, 3 * 7)}
    return len(colours) > 1

first_paint = None
deadline = time.time() + 60
while time.time() < deadline:
    win = windows()
    if win and painted(win):
        first_paint = (time.time_ns() - start_ns) / 1e6
        break
    time.sleep(0.02)
if first_paint is None:
    print(f"{label} - - -")
    sys.exit(0)
if seconds == 0:
    print(f"{label} - - {first_paint:.0f}")
    sys.exit(0)
time.sleep(2)  # settle: the start-up work is not part of the ticking
c0, s0 = cpu(pid), cpu(server)
time.sleep(seconds)
c1, s1 = cpu(pid), cpu(server)
with open(f"/proc/{pid}/status") as f:
    hwm = next(int(l.split()[1]) for l in f if l.startswith("VmHWM:"))
per_min = ((c1 - c0) + (s1 - s0)) * 60.0 / seconds
print(f"{label} {per_min:.0f} {hwm} {first_paint:.0f} {(c1 - c0) * 60.0 / seconds:.0f} {(s1 - s0) * 60.0 / seconds:.0f}")
PY
  kill "$prog" 2>/dev/null || true
  wait "$prog" 2>/dev/null || true
  prog=""
  sleep 1
}

echo "bench: each program ticks for $seconds s under Wine $(wine --version 2>/dev/null) on a virtual screen"
labels=(Vantora clock minimal)
# Wine's clock by its path, so that wine runs it itself rather than through start.exe.
exes=("$build_dir/Vantora.exe" "$WINEPREFIX/drive_c/windows/system32/clock.exe"
  "$build_dir/bench/minimal_window.exe")
# The start is timed five times each, in turns, so that no program alone
# pays for what the first start after the prefix's start-up costs; the
# median counts.
paints=("" "" "")
for _ in 1 2 3 4 5; do
  for i in 0 1 2; do
    paints[i]+="$(measure "${labels[i]}" "${exes[i]}" 0 | cut -d' ' -f4) "
  done
done
rows=()
for i in 0 1 2; do rows+=("$(measure "${labels[i]}" "${exes[i]}")"); done
python3 - "${rows[@]}" "${paints[@]}" <<'PY'
import statistics, sys
rows = [a.split() for a in sys.argv[1:4]]
for row, paints in zip(rows, sys.argv[4:7]):
    times = [float(t) for t in paints.split() if t != "-"]
    if len(row) > 3 and times:
        row[3] = f"{statistics.median(times):.0f}"
    best = f", best {min(times):.0f}" if times else ""
    print(f"bench: {row[0]} starts to first paint, ms: {paints.strip()}{best}")
print(f"{'':34}{'Vantora':>10}{'Wine clock':>12}{'minimal':>10}{'/clock':>8}{'/minimal':>10}")
# Each name with its field in a measured row.
names = [("CPU ms per minute", 1), ("  the program's share", 4), ("  the wineserver's share", 5),
         ("peak memory KiB", 2), ("start to first paint ms (median)", 3)]

def ratio(a, b):
    try:
        return f"{float(a) / float(b):.2f}" if float(b) else "-"
    except ValueError:
        return "-"

for name, field in names:
    v, w, m = (r[field] if len(r) > field else "-" for r in rows)
    print(f"{name:34}{v:>10}{w:>12}{m:>10}{ratio(v, w):>8}{ratio(v, m):>10}")
PY
