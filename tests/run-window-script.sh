#!/usr/bin/env bash
# Runs one automation script in a real window on a virtual X display (Xvfb),
# so that its window-click, window-drag and window-key commands go through
# SDL's event queue as a player's mouse and keys do. Skipped (exit code 77)
# when xvfb-run is not installed.
# The window is 640x360, the default's shape with a quarter of its pixels:
# the software renderer fills every pixel of every frame, and that is nearly
# all of a script's time. Drag distances in the scripts are pixels of this
# window.
set -eu
game=$1; script=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (scripts/install-deps.sh installs xvfb and xauth)"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# No sound card on a virtual display; the software renderer draws.
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$script" --data-dir "$dir" --seed 1 \
  --window-size 640x360 --settings "$(dirname "$0")/settings/no_ad_fill.json"
