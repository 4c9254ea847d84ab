#!/usr/bin/env bash
# The manual page documents exactly the options that "zerft-convert --help" lists, the commands
# of its usage, and the version that "zerft-convert --version" reports.
# usage: man_page_test.sh ZERFT_CONVERT MAN_PAGE_SOURCE VERSION
set -euo pipefail
exe=$1 page=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

help=$("$exe" --help)
# The roff source as plain text: "\-" is a minus.
text=$(sed -e 's/\\-/-/g' "$page")

# Every option tag of the page: the names that open the line after a .TP, from OPTIONS on, such
# as "-h" and "--help" in ".BR -h ", " --help".
page_tags=$(awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && tag {print} {tag = /^\.TP/}' \
              <<<"$text" | sed -E 's/^\.[A-Z]+ +//')
# The option names in $1, long (--name) or short (-x), one a line, each once.
names() {
  grep -oE -- '(^|[ ["])--?[a-z][a-z-]*' <<<"$1" | grep -oE -- '--?[a-z][a-z-]*' \
    | grep -vE -- '^-[a-z]{2,}' | sort -u
}
page_options=$(names "$page_tags")
help_options=$(names "$help")
[ -n "$help_options" ] || fail "no options found in --help"
missing=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
[ -z "$missing" ] || fail "options of --help not documented in the manual page: $missing"
extra=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
[ -z "$extra" ] || fail "options of the manual page that --help does not list: $extra"

for command in mta2samp samp2mta samp2samp; do
  grep -q "zerft-convert $command" <<<"$help" || fail "--help lacks the command $command"
  grep -q "^\.B zerft-convert $command" <<<"$text" || fail "SYNOPSIS lacks the command $command"
done

[ "$("$exe" --version)" = "zerft-convert $version" ] || fail "--version is not zerft-convert $version"
grep -q "^\.TH ZERFT-CONVERT 1 .*\"zerft $version\"" <<<"$text" || fail "the page's .TH is not for zerft $version"
echo "manual page and --help agree on: $(echo $help_options)"
