#!/usr/bin/env bash
# Pictures of every screen of the game, drawn offscreen at three window shapes:
#   scripts/screenshots.sh DIR [--only NAME[,NAME...]] [--sizes WxH[,WxH...]]
# Each automation script in scripts/screenshots/ walks through a part of the
# game and saves its pictures; they land in DIR/WxH/. The game is built with
# the release preset first unless IRONRING_BINARY names a built game.
# IRONRING_JOBS runs that many games at once (default 3).
#
# A flow's first lines may say, as comments:
#   # settings: FILE         the game's settings (default no_ad_fill.json)
#   # args: ...              more flags for the game
#   # earlier launch: FILE   a script played first on the same data folder, as
#                            an earlier start of the game (its pictures are dropped)
#   # serve: FILE            serves FILE as /config.json, with painted house-ad
#                            media (poster.png, icon.png, trailer.mp4), from a
#                            throw-away HTTP server on 127.0.0.1; @SERVER@ in FILE
#                            and in the settings becomes that server's address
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
  cmake --build "$root/build/release" --target ironring house_ad_media -- -j"${IRONRING_JOBS:-3}" >&2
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
server_pid=""
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The house-ad server, when a chosen flow asks for one: media painted once,
# served from the loopback interface only, gone with the command.
served=""
for s in "${scripts[@]}"; do
  f=$(sed -n 's/^# serve: //p' "$s" | head -n1)
  [ -z "$f" ] || served=$f
done
server=""
if [ -n "$served" ]; then
  media_tool=$(dirname "$game")/house_ad_media
  if [ ! -x "$media_tool" ]; then
    [ -f "$root/build/release/build.ninja" ] || (cd "$root" && cmake --preset release >/dev/null)
    cmake --build "$root/build/release" --target house_ad_media -- -j"${IRONRING_JOBS:-3}" >&2
    media_tool=$root/build/release/house_ad_media
  fi
  mkdir -p "$work/served"
  "$media_tool" "$work/served"
  echo ok >"$work/served/probe.txt"
  python3 -c '
import functools, http.server, os, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args): pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
with open(sys.argv[2] + ".part", "w") as f: f.write(str(server.server_address[1]))
os.rename(sys.argv[2] + ".part", sys.argv[2])
server.serve_forever()
' "$work/served" "$work/port" &
  server_pid=$!
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
  [ -s "$work/port" ] || { echo "the house-ad server did not start" >&2; exit 1; }
  server=http://127.0.0.1:$(cat "$work/port")
  sed "s#@SERVER@#$server#g" "$flows/$served" >"$work/served/config.json"
fi

# One game per flow and size, on a fresh data folder, drawing into DIR/WxH.
run_one() {
  local game=$1 script=$2 size=$3 out=$4 work=$5 flows=$6 server=$7
  local name args settings earlier data
  name=$(basename "$script" .txt)
  data=$work/$size-$name
  mkdir -p "$data/game" "$data/earlier" "$out/$size"
  args=$(sed -n 's/^# args: //p' "$script" | head -n1)
  settings=$(sed -n 's/^# settings: //p' "$script" | head -n1)
  earlier=$(sed -n 's/^# earlier launch: //p' "$script" | head -n1)
  sed "s#@SERVER@#$server#g" "$flows/${settings:-no_ad_fill.json}" >"$data/settings.json"
  # shellcheck disable=SC2086
  # The earlier launch draws nothing and keeps to the wall clock, so its
  # downloads have the time they would have on a phone.
  if { [ -z "$earlier" ] || (cd "$data/earlier" && ASAN_OPTIONS=detect_leaks=0 "$game" --headless --realtime \
          --seed 1 --data-dir "$data/game" --settings "$data/settings.json" \
          --script "$flows/$earlier" $args >"$data/earlier.txt" 2>&1) || { cp "$data/earlier.txt" "$data/out.txt"; false; }; } &&
     (cd "$out/$size" && ASAN_OPTIONS=detect_leaks=0 "$game" --offscreen --window-size "$size" --seed 1 \
        --data-dir "$data/game" --settings "$data/settings.json" --script "$script" $args \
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
done | SHOT_GAME=$game SHOT_OUT=$out SHOT_WORK=$work SHOT_FLOWS=$flows SHOT_SERVER=$server \
  xargs -0 -n2 -P"${IRONRING_JOBS:-3}" bash -c 'run_one "$SHOT_GAME" "$1" "$2" "$SHOT_OUT" "$SHOT_WORK" "$SHOT_FLOWS" "$SHOT_SERVER"' _

count=$(find "$out" -name '*.png' | wc -l)
echo "$count pictures in $out"
[ ! -e "$work/failed" ]
