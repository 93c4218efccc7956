#!/usr/bin/env bash
# Pictures of every screen of the game, drawn offscreen at three window shapes:
#   scripts/screenshots.sh DIR [--only NAME[,NAME...]] [--sizes WxH[,WxH...]]
# Each automation script in scripts/screenshots/ walks through a part of the
# game and saves its pictures; they land in DIR/WxH/. The game is built with
# the release preset first unless IRONRING_BINARY names a built game.
# IRONRING_JOBS runs that many games at once (default 3).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
flows=$here/screenshots

usage() {
  echo "usage: $0 DIR [--only NAME[,NAME...]] [--sizes WxH[,WxH...]]" >&2
  echo "flows: $(cd "$flows" && ls -- *.txt | sed 's/\.txt$//' | tr '\n' ' ')" >&2
  exit 2
}
[ $# -ge 1 ] || usage
out=$1; shift
only=""; sizes="1280x720,1024x768,1680x720"
while [ $# -gt 0 ]; do
  case $1 in
    --only) [ $# -ge 2 ] || usage; only=$2; shift 2 ;;
    --sizes) [ $# -ge 2 ] || usage; sizes=$2; shift 2 ;;
    *) usage ;;
  esac
done

game=${IRONRING_BINARY:-}
if [ -z "$game" ]; then
  "$here/install-deps.sh"
  [ -f "$root/build/release/build.ninja" ] || (cd "$root" && cmake --preset release >/dev/null)
  cmake --build "$root/build/release" --target ironring -- -j"${IRONRING_JOBS:-3}" >&2
  game=$root/build/release/ironring
fi
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")

scripts=()
if [ -n "$only" ]; then
  IFS=, read -ra names <<<"$only"
  for n in "${names[@]}"; do
    [ -f "$flows/$n.txt" ] || { echo "no flow $n in $flows" >&2; usage; }
    scripts+=("$flows/$n.txt")
  done
else
  scripts=("$flows"/*.txt)
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One game per flow and size, on a fresh data folder, drawing into DIR/WxH.
run_one() {
  local game=$1 script=$2 size=$3 out=$4 work=$5 flows=$6
  local name args settings data
  name=$(basename "$script" .txt)
  data=$work/$size-$name
  mkdir -p "$data" "$out/$size"
  args=$(sed -n 's/^# args: //p' "$script" | head -n1)
  settings=$(sed -n 's/^# settings: //p' "$script" | head -n1)
  # shellcheck disable=SC2086
  if (cd "$out/$size" && ASAN_OPTIONS=detect_leaks=0 "$game" --offscreen --window-size "$size" --seed 1 \
        --data-dir "$data" --settings "$flows/${settings:-no_ad_fill.json}" --script "$script" $args \
        >"$data/out.txt" 2>&1); then
    echo "ok   $size $name"
  else
    echo "FAIL $size $name (the game's output follows)"
    tail -n 20 "$data/out.txt" | sed 's/^/     /'
    touch "$work/failed"
  fi
}
export -f run_one

IFS=, read -ra size_list <<<"$sizes"
for size in "${size_list[@]}"; do
  [[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "bad size $size" >&2; usage; }
  for s in "${scripts[@]}"; do printf '%s\0%s\0' "$s" "$size"; done
done | SHOT_GAME=$game SHOT_OUT=$out SHOT_WORK=$work SHOT_FLOWS=$flows \
  xargs -0 -n2 -P"${IRONRING_JOBS:-3}" bash -c 'run_one "$SHOT_GAME" "$1" "$2" "$SHOT_OUT" "$SHOT_WORK" "$SHOT_FLOWS"' _

count=$(find "$out" -name '*.png' | wc -l)
echo "$count pictures in $out"
[ ! -e "$work/failed" ]
