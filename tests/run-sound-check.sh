#!/usr/bin/env bash
# Records the game's mixed sound through a short bout (SDL's disk audio
# driver, offscreen) and checks it: no sample at full scale, the hits stand
# out over the crowd, no clicks. Skipped (exit code 77) without numpy or
# without SDL's disk driver.
set -eu
game=$1; script=$2
root=$(cd "$(dirname "$0")" && pwd)
python=""
for candidate in /usr/bin/python3 python3; do
  if command -v "$candidate" >/dev/null && "$candidate" -c "import numpy" 2>/dev/null; then python=$candidate; break; fi
done
if [ -z "$python" ]; then
  echo "skipped: no python3 with numpy (scripts/install-deps.sh installs python3-numpy)"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -n1)
# shellcheck disable=SC2086
LIBGL_ALWAYS_SOFTWARE=1 "$game" --offscreen --script "$script" --data-dir "$dir/data" --seed 1 \
  --settings "$root/settings/no_ad_fill.json" --record-sound "$dir/mix.raw" $args >"$dir/out.txt" 2>&1 ||
  { cat "$dir/out.txt"; exit 1; }
if grep -q "Could not record the sound" "$dir/out.txt" || [ ! -s "$dir/mix.raw" ]; then
  grep -i "audio\|sound" "$dir/out.txt" | head -n 5
  echo "skipped: SDL's disk audio driver is not available"
  exit 77
fi
"$python" "$root/../scripts/sound/analyse.py" "$dir/mix.raw" --check
