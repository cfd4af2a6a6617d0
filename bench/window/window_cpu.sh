#!/usr/bin/env bash
# CPU of the game in a real X window (Xvfb), the way a player's desktop runs it:
#   bench/window/window_cpu.sh BIN [SECONDS]
# For the idle title and for level 3-30 (left alone, customers coming), with the software
# renderer and with the default one, prints the share of one core the game took over
# SECONDS (default 20) after a 5 s settle, and, where the game reports them (--frame-report),
# frames and presents a second over the whole run. Needs xvfb.
set -u
bin=$1; secs=${2:-20}
command -v Xvfb >/dev/null || { echo "window_cpu: Xvfb is missing (apt-get install -y xvfb)"; exit 2; }
tck=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'kill $xpid 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 >"$work/xvfb.log" 2>&1 & xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
disp=:$(cat "$work/display")
# Older builds have no frame report: they are measured for CPU only.
report=""; "$bin" --help 2>&1 | grep -q -- --frame-report && report=--frame-report
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
run() {  # name, game arguments...
  local name=$1; shift
  local total=$(( (secs + 6) * 1000 ))
  rm -rf "$work/data"
  DISPLAY=$disp SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" --backend http://127.0.0.1:9 \
    --quit-after-ms $total $report "$@" >"$work/out" 2>&1 &
  local pid=$!
  sleep 5
  local t0; t0=$(ticks $pid)
  sleep "$secs"
  local t1; t1=$(ticks $pid)
  wait $pid
  local report; report=$(grep -o '^frames=[0-9]* presents=[0-9]* ms=[0-9]* pacing=[a-z]*' "$work/out")
  local fps="" pps=""
  if [ -n "$report" ]; then
    # The rates over the same stretch as the CPU: the per-second lines from 5 s to the end of it.
    read -r fps pps <<<"$(awk -v a=5000 -v b=$(( (5 + secs) * 1000 )) '/^at ms=/ {
        split($2, t, "="); split($3, f, "="); split($4, p, "=");
        if (t[2] >= a && !s) { s = 1; t0 = t[2]; f0 = f[2]; p0 = p[2] }
        if (t[2] <= b) { t1 = t[2]; f1 = f[2]; p1 = p[2] } }
      END { if (t1 > t0) printf "%.1f %.1f", (f1 - f0) * 1000 / (t1 - t0), (p1 - p0) * 1000 / (t1 - t0) }' "$work/out")"
  fi
  awk -v n="$name" -v a=$t0 -v b=$t1 -v k=$tck -v s=$secs -v f="$fps" -v p="$pps" -v r="$report" \
    'BEGIN{printf "%-24s cpu=%5.1f%%  frames/s=%s  presents/s=%s  %s\n", n, (b-a)/k/s*100, f, p, r}'
}
run title_software --software
run level_3_30_software --software --level 3-30
run title_default
run level_3_30_default --level 3-30
