#!/usr/bin/env bash
# Kills `holmark-cli convert` saving over a hard-linked course file at random moments, round
# after round, and checks each time that the file holds its whole old course or its whole new
# course, or fails to read with a message naming its backup, which holds the whole old file.
#   scripts/soak-killed-save.sh [ROUNDS] [MARKERS]
# MARKERS sizes the new course (300,000 by default: about 32 MB as XML).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
markers=${2:-300000}

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target holmark-cli make_big_course >/dev/null
cli=$PWD/build/release/src/cli/holmark-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/bench/make_big_course "$work/courses" "$markers"
old=$work/courses/bighole.pvsx
new=$work/courses/big.pvs
cd "$work"
# Saving stamps the time; the dumps are compared without it.
dump() { "$cli" dump "$1" | grep -v '"modificationTime"'; }
dump "$old" >old.json
"$cli" convert "$new" whole.pvsx
dump whole.pvsx >new.json

fresh() {
  rm -f T.pvsx T2.pvsx T.pvsx~ .hm*
  cp "$old" T.pvsx
  ln T.pvsx T2.pvsx
}

fresh
start=$(date +%s%N)
"$cli" convert "$new" T.pvsx
full=$(( ($(date +%s%N) - start) / 1000 ))
echo "an unstopped save takes $((full / 1000)) ms; killing $rounds saves at random moments"

declare -A seen=()
for ((round = 1; round <= rounds; round++)); do
  fresh
  delay=$(( (RANDOM * 32768 + RANDOM) % full ))
  "$cli" convert "$new" T.pvsx &
  pid=$!
  sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$(stat -c %i T.pvsx)" != "$(stat -c %i T2.pvsx)" ]; then
    echo "round $round: the hard link was broken" >&2
    exit 1
  fi
  if [ -e T.pvsx~ ] && ! cmp -s T.pvsx~ "$old"; then
    echo "round $round: a backup that is not the whole old file" >&2
    exit 1
  fi
  if cmp -s T.pvsx "$old"; then
    state=old
  elif "$cli" dump T.pvsx 2>err.txt | grep -v '"modificationTime"' >got.json; then
    if ! cmp -s got.json new.json; then
      echo "round $round: the file reads as a course that is neither" >&2
      exit 1
    fi
    state=new
  elif [ -e T.pvsx~ ] && grep -q 'T.pvsx~' err.txt; then
    state="cut off"
  else
    echo "round $round: neither course, and no backup: $(cat err.txt)" >&2
    exit 1
  fi
  seen[$state]=$(( ${seen[$state]:-0} + 1 ))
done
for state in "${!seen[@]}"; do echo "$state: ${seen[$state]}"; done
