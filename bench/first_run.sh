#!/usr/bin/env bash
# Times scripts/run of a clone from its start to the main window on screen, on a private X
# server, with private folders, a given port and the compiler cache off.
#   bench/first_run.sh <clone> <port> [screenshot.png]
# Measure on a fresh clone (git clone ... /tmp/clone) so that nothing is built yet.
set -euo pipefail
repo=$1
port=$2
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
run=
cleanup() { [ -n "$run" ] && kill -- -"$run" 2>/dev/null; kill "$xvfb" 2>/dev/null; true; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb CCACHE_DISABLE=1 VORNEX_PORT=$port
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
start=$(date +%s.%N)
setsid "$repo/scripts/run" >"$work/run.log" 2>&1 &
run=$!
shown=
for _ in $(seq 9000); do
  if xdotool search --onlyvisible --name "Vornex" >/dev/null 2>&1; then shown=$(date +%s.%N); break; fi
  kill -0 "$run" 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || { echo "no main window"; tail -20 "$work/run.log"; exit 1; }
printf 'scripts/run to main window visible: %.1f s\n' "$(echo "$shown - $start" | bc -l)"
grep -c "Building" "$work/run.log" | sed 's/^/compile steps: /'
if [ -n "${3:-}" ]; then
  sleep 8
  import -window root "$3" 2>/dev/null || true
fi
