#!/usr/bin/env bash
# Runs one automation script headless on a fresh data folder.
# A script may name extra arguments on a first line "# args: …" and, with
# "# settings: FILE", a settings file relative to the tests/ folder. Without
# one, the sandbox ad networks fill nothing, so a script meets an ad only when
# its settings ask for them.
set -eu
game=$1; script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -n1)
settings=$(sed -n 's/^# settings: //p' "$script" | head -n1)
extra=()
extra+=(--settings "$(dirname "$0")/${settings:-settings/no_ad_fill.json}")
# shellcheck disable=SC2086
"$game" --headless --script "$script" --data-dir "$dir" --seed 1 "${extra[@]}" $args
