#!/usr/bin/env bash
# Plays the built game in a real X window (Xvfb) by mouse, like /work/shared/tools/window, for runs
# that take minutes and for several runs side by side:
#   tools/window_run.sh BIN OUTDIR SCRIPT        (BINARGS replaces the game's arguments)
# - Xvfb picks a free display itself (-displayfd): two runs never share one X server, so one
#   run's end cannot take down another's display (random display numbers collide).
# - -noreset, and every line checks that Xvfb and the game still live; the run stops at the first
#   line where one is gone and says which, with the game's exit status in OUTDIR/game.rc and its
#   output in OUTDIR/game.log (Xvfb's in OUTDIR/xvfb.log).
# SCRIPT lines: click X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 [STEPS] | circle CX CY R TURNS
# (TURNS < 0 goes anticlockwise on screen) | key NAME | type TEXT | wait MS | mark | at MS | shot NAME
# | # comment. `at MS` waits until MS milliseconds after the last `mark` (the script's start without
# one), so a script of recorded touches keeps its times however long each line takes.
# SIZE=WxH (default 1136x640) is the window's size for the screen and the shots; pass the same
# --size to the game in BINARGS. Needs xvfb, xdotool and imagemagick.
set -u
bin=$1; out=$2; script=${3:-/dev/null}
for t in Xvfb xdotool import python3; do
  command -v $t >/dev/null || { echo "window_run: $t is missing (apt-get install -y xvfb xdotool imagemagick)"; exit 2; }
done
mkdir -p "$out"
exec 3>"$out/display"
size=${SIZE:-1136x640}
Xvfb -displayfd 3 -noreset -screen 0 $((${size%x*} + 144))x$((${size#*x} + 80))x24 >"$out/xvfb.log" 2>&1 & xpid=$!
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
disp=:$(cat "$out/display")
echo "display $disp"
gpid=
trap '[ -n "$gpid" ] && kill $gpid 2>/dev/null; kill $xpid 2>/dev/null' EXIT
( DISPLAY=$disp SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bin" ${BINARGS:---data-dir "$out/data"} >"$out/game.log" 2>&1 &
  echo $! >"$out/game.pid"; wait $!; echo "game exit $?" >"$out/game.rc" ) &
sleep 3
gpid=$(cat "$out/game.pid")
win=$(DISPLAY=$disp xdotool search --sync --onlyvisible --pid "$gpid" 2>/dev/null | head -1)
[ -n "$win" ] || win=$(DISPLAY=$disp xdotool search --onlyvisible --name . 2>/dev/null | head -1)
DISPLAY=$disp xdotool windowmove "$win" 0 0 2>/dev/null
x() { DISPLAY=$disp xdotool "$@"; }
n=0
ms_now() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }
marked=$(ms_now)
alive() {
  kill -0 $xpid 2>/dev/null || { echo "Xvfb died at script line $n: $(tail -3 "$out/xvfb.log")"; exit 3; }
  kill -0 "$gpid" 2>/dev/null || { sleep 0.2; echo "game ended at script line $n ($(cat "$out/game.rc" 2>/dev/null)): $(tail -3 "$out/game.log")"; exit 4; }
}
while read -r cmd a b c d e; do
  n=$((n + 1))
  alive
  case "$cmd" in
    click) x mousemove --window "$win" "$a" "$b" click 1 ;;
    down) x mousemove --window "$win" "$a" "$b" mousedown 1 ;;
    move) x mousemove --window "$win" "$a" "$b" ;;
    up) x mousemove --window "$win" "$a" "$b" mouseup 1 ;;
    drag) steps=${e:-10}; x mousemove --window "$win" "$a" "$b" mousedown 1
          for i in $(seq 1 "$steps"); do
            x mousemove --window "$win" $((a + (c - a) * i / steps)) $((b + (d - b) * i / steps)); sleep 0.03
          done; x mouseup 1 ;;
    circle) pts=$(python3 -c "
import math
t = $d; sg = 1 if t > 0 else -1
print(' '.join('%d %d' % ($a + $c * math.cos(sg * i * math.pi / 18), $b + $c * math.sin(sg * i * math.pi / 18))
               for i in range(1, int(36 * abs(t)) + 2)))")
            x mousemove --window "$win" $((a + c)) "$b" mousedown 1
            set -- $pts
            while [ $# -ge 2 ]; do x mousemove --window "$win" "$1" "$2"; sleep 0.02; shift 2; done
            x mouseup 1 ;;
    key) x key --window "$win" "$a" ;;
    type) x type --window "$win" --delay 60 "$(echo $a $b $c $d $e)" ;;
    wait) sleep "$(python3 -c "print($a / 1000)")" ;;
    mark) marked=$(ms_now) ;;
    at) late=$((marked + a - $(ms_now)))
        [ "$late" -gt 0 ] && sleep "$((late / 1000)).$(printf %03d $((late % 1000)))" ;;
    shot) DISPLAY=$disp import -window root -crop $size+0+0 "$out/$a.png" || echo "shot $a failed" ;;
    \#*|"") ;;
    *) echo "window_run: unknown line $n: $cmd" ;;
  esac
done < "$script"
alive
DISPLAY=$disp import -window root -crop $size+0+0 "$out/final.png"
echo "game still running: ok"
