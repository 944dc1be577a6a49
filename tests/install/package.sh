#!/usr/bin/env bash
# The .deb that CPack makes: its name, its dependencies (from dpkg-shlibdeps), its files,
# and lintian's judgement, which must hold no error and no warning.
# Usage: package.sh BUILD_DIR VERSION WITH_TEAMS(0|1)
set -euo pipefail
build=$1 version=$2 with_teams=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack: $(tail "$work/cpack.log")"
deb="$work/pitchora-edit_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  grep -q "\b$library (>= " <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = pitchora-edit ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"

dpkg-deb -c "$deb" | awk '{print $1, $2, $6}' >"$work/contents"
files=(./usr/bin/pitchora-edit ./usr/bin/pitchora-replay ./usr/bin/pitchora-demo-data
  ./usr/share/man/man6/pitchora-edit.6.gz ./usr/share/applications/org.example.pitchora.teameditor.desktop
  ./usr/share/doc/pitchora-edit/copyright ./usr/share/doc/pitchora-edit/changelog.gz)
[ "$with_teams" = 1 ] && files+=(./usr/bin/pitchora-teams ./usr/share/man/man1/pitchora-teams.1.gz
  ./usr/share/bash-completion/completions/pitchora-teams ./usr/share/zsh/vendor-completions/_pitchora-teams
  ./usr/share/fish/vendor_completions.d/pitchora-teams.fish)
for file in "${files[@]}"; do
  grep -q " $file\$" "$work/contents" || fail "$file is not in the package"
done
# Everything belongs to root, and the programs are stripped.
grep -v ' root/root ' "$work/contents" && fail "files not owned by root/root"
dpkg-deb -x "$deb" "$work/tree"
for program in "$work"/tree/usr/bin/*; do
  file "$program" | grep -q ', stripped' || fail "not stripped: $program"
done

# Errors and warnings fail; information tags are allowed.
lintian --tag-display-limit 0 --fail-on none "$deb" >"$work/lintian.log" 2>&1 || fail "lintian did not run"
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian: $(cat "$work/lintian.log")"
echo "package $(basename "$deb") checked"
