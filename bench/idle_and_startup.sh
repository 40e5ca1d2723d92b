#!/usr/bin/env bash
# Measures the real program under a private X server: the time from its start to the main
# window on screen, and the share of a core it uses while idle on the main window.
#   bench/idle_and_startup.sh [build-folder] [idle-seconds]
# It starts the local service with its demo data on a free loopback port, points the client at
# it through a vornex.conf in a temporary folder, and stops both at the end.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}
idle=${2:-10}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup installs it)"; exit 2; }
done
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$build/vornex-service" --port "$port" --db "$work/service.db" --demo >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null && break; sleep 0.1; done
# The client reads vornex.conf beside its executable: run a copy of it from the work folder.
cp "$build/vornex" "$work/vornex"
"$build/vornex-service" --write-client-config "$work/vornex.conf" --port "$port" >/dev/null

exec 5< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&5
pids+=($(pgrep -n Xvfb))
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" HOME="$work"

start=$(date +%s.%N)
"$work/vornex" >"$work/client.log" 2>&1 &
client=$!
pids+=($client)
shown=
for _ in $(seq 600); do
  if xdotool search --onlyvisible --name "Vornex" >/dev/null 2>&1; then shown=$(date +%s.%N); break; fi
  sleep 0.01
done
[ -n "$shown" ] || { echo "the main window did not appear within 6 s"; tail -5 "$work/client.log"; exit 1; }
printf 'start to main window visible: %.2f s\n' "$(echo "$shown - $start" | bc -l)"

# Idle: let the start-up finish (the match lists load and the advert shows for its ten seconds),
# then count the CPU time of the client and its children (the browser engine's processes) over
# the idle period, first signed out, then signed in.
sleep 12
descendants() {
  local p=$1
  echo "$p"
  for c in $(pgrep -P "$p"); do descendants "$c"; done
}
ticks() {
  local total=0
  for p in $(descendants "$client"); do
    [ -r /proc/$p/stat ] || continue
    read -r -a f < <(sed 's/^.*) //' /proc/$p/stat)
    total=$((total + f[11] + f[12]))
  done
  echo "$total"
}
hz=$(getconf CLK_TCK)
measure() {
  local t0 t1
  t0=$(ticks); sleep "$idle"; t1=$(ticks)
  printf 'idle on the main window, %s: %.2f %% of a core over %s s\n' \
    "$1" "$(echo "($t1 - $t0) * 100 / $hz / $idle" | bc -l)" "$idle"
}
measure "not signed in"

# Signed in: the sign-in button at the main window's top right (under the advert while it shows),
# then the demo account in the log-in dialog, clicked and typed with the real pointer (positions
# within the main window, which has its fixed size here, and within the dialog).
main=$(xdotool search --onlyvisible --name "Vornex" | head -1)
xdotool mousemove --window "$main" 792 45 click 1
login=
for _ in $(seq 100); do
  login=$(xdotool search --onlyvisible --name "用户登录" 2>/dev/null | head -1) && [ -n "$login" ] && break
  sleep 0.1
done
[ -n "$login" ] || { echo "the log-in dialog did not appear"; exit 1; }
sleep 0.5
xdotool mousemove --window "$login" 317 68 click 1 type --delay 20 demo
xdotool mousemove --window "$login" 317 107 click 1 type --delay 20 demo123
xdotool key Return
for _ in $(seq 100); do
  xdotool search --onlyvisible --name "用户登录" >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name "用户登录" >/dev/null 2>&1 || { echo "the sign-in did not finish"; exit 1; }
sleep 5
measure "signed in"
