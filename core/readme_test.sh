#!/usr/bin/env bash
# core/README.md lists every header of the core, each under its room, and no header that is gone.
# usage: readme_test.sh CORE_FOLDER
set -euo pipefail
core=$1
readme=$core/README.md
fail=0
# The headers the README lists, as "room/name.h": a "- `name.h`: ..." line under "### `room/`".
listed=$(awk '/^### `[a-z]+\/`/ {room = substr($2, 2, length($2) - 2)}
              /^## / {room = ""}
              room != "" && match($0, /^- `[a-z0-9_]+\.h`/) {print room substr($0, 4, RLENGTH - 4)}' \
           "$readme" | sort)
present=$(cd "$core" && find . -mindepth 2 -name '*.h' | sed 's|^\./||' | sort)
missing=$(comm -13 <(echo "$listed") <(echo "$present"))
gone=$(comm -23 <(echo "$listed") <(echo "$present"))
if [ -n "$missing" ]; then echo "FAIL: headers that core/README.md does not list:" $missing >&2; fail=1; fi
if [ -n "$gone" ]; then echo "FAIL: headers that core/README.md lists and core/ lacks:" $gone >&2; fail=1; fi
[ "$fail" = 0 ] || exit 1
echo "core/README.md lists the $(wc -l <<<"$present") headers of core/"
