#!/usr/bin/env bash
# Records what the game plays through a script and measures it:
#   scripts/sound/record.sh [SCRIPT [OUT.raw]]     (default: scripts/sound/tour.txt)
# The game runs offscreen at the wall clock's pace with SDL's disk audio
# driver; the mix lands in OUT.raw (16-bit stereo, 44100 Hz) and the sounds
# it started in OUT.raw.plays.tsv. IRONRING_BINARY=path uses a game already
# built (default build/release/ironring, built like ./play does).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
script=${1:-$root/scripts/sound/tour.txt}
out=${2:-$root/build/sound-tour.raw}
game=${IRONRING_BINARY:-$root/build/release/ironring}
if [ -z "${IRONRING_BINARY:-}" ]; then
  (cd "$root" && { [ -f build/release/build.ninja ] || cmake --preset release >/dev/null; } &&
    cmake --build build/release --target ironring >/dev/null)
fi
python=python3
for candidate in /usr/bin/python3 python3; do
  if command -v "$candidate" >/dev/null && "$candidate" -c "import numpy" 2>/dev/null; then python=$candidate; break; fi
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -n1)
# shellcheck disable=SC2086
LIBGL_ALWAYS_SOFTWARE=1 "$game" --offscreen --script "$script" --data-dir "$dir" --seed 1 \
  --settings "$root/tests/settings/no_ad_fill.json" --record-sound "$out" $args >"$dir/out.txt" 2>&1 ||
  { tail -n 20 "$dir/out.txt"; exit 1; }
"$python" "$root/scripts/sound/analyse.py" "$out" "${@:3}"
