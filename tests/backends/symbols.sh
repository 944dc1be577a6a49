#!/usr/bin/env bash
# A backend's symbols belong to its own libraries: in each OWNER library some symbol (asked
# for or defined, as NM lists it demangled) matches PATTERN, an extended regular expression,
# so the check sees what it looks for; in no OTHER library does any.
# Usage: symbols.sh NM PATTERN OWNER... -- OTHER...
set -euo pipefail
nm_program="$1"
pattern="$2"
shift 2
owners=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  owners+=("$1")
  shift
done
shift
others=("$@")
if [ "${#owners[@]}" -eq 0 ] || [ "${#others[@]}" -eq 0 ]; then
  echo "usage: symbols.sh NM PATTERN OWNER... -- OTHER..."
  exit 2
fi
# A library that is missing or that nm cannot read fails the check rather than passing unseen.
declare -A undefined
for library in "${owners[@]}" "${others[@]}"; do
  if [ ! -f "$library" ] || ! undefined[$library]="$("$nm_program" -C "$library")"; then
    echo "$library: cannot read its symbols"
    exit 1
  fi
done
wanted() { grep -E "$pattern" <<<"${undefined[$1]}" || true; }

status=0
for library in "${owners[@]}"; do
  if [ -z "$(wanted "$library")" ]; then
    echo "$library has no symbol that matches '$pattern': the check does not see it"
    status=1
  fi
done
for library in "${others[@]}"; do
  found="$(wanted "$library")"
  if [ -n "$found" ]; then
    echo "$library has a backend's symbols:"
    echo "$found"
    status=1
  fi
done
exit "$status"
