#!/usr/bin/env bash
# Writes tests/costs.txt again from the timings ctest keeps in a build folder
# (default build/test): every test of at least MIN seconds (default 4),
# longest first. The timings are wall times of the last runs, so take them
# from a full run on a machine like the one the list is for.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}; min=${2:-4}
data=$build/Testing/Temporary/CTestCostData.txt
[ -f "$data" ] || { echo "no timings in $data: run ctest there first" >&2; exit 1; }
out=$root/tests/costs.txt
{
  sed -n '/^#/p' "$out"
  # A line is "NAME RUNS SECONDS"; a name may hold spaces. Failed tests follow "---".
  sed '/^---$/,$d' "$data" | awk -v min="$min" '{ s = $NF; if (s + 0 < min) next;
      name = $0; sub(/ [^ ]+ [^ ]+$/, "", name); printf "%d %s\n", s + 0.5, name }' | sort -k1,1nr -s
} >"$out.new"
mv "$out.new" "$out"
echo "$(grep -vc '^#' "$out") tests in $out"
