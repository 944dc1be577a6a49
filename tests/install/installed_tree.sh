#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR: every file in its place, the judges of Debian's
# desktop (desktop-file-validate, appstreamcli, mandoc, groff) content, and the installed
# programs run from there, away from the source and build trees.
# Usage: installed_tree.sh BUILD_DIR SOURCE_DIR VERSION WITH_TEAMS(0|1)
set -euo pipefail
build=$1 source=$2 version=$3 with_teams=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install: $(tail "$work/install.log")"
usr="$root/usr"
id=org.example.pitchora.teameditor

expected=(
  bin/pitchora-edit bin/pitchora-replay bin/pitchora-demo-data
  libexec/pitchora-edit/pitchora-edit-menu
  share/man/man6/pitchora-edit.6.gz share/man/man1/pitchora-replay.1.gz
  share/man/man1/pitchora-demo-data.1.gz
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/doc/pitchora-edit/README.md share/doc/pitchora-edit/copyright
  share/doc/pitchora-edit/changelog.gz share/doc/pitchora-edit/docs/teamscreen.png
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
if [ "$with_teams" = 1 ]; then
  expected+=(bin/pitchora-teams share/man/man1/pitchora-teams.1.gz share/bash-completion/completions/pitchora-teams
    share/zsh/vendor-completions/_pitchora-teams share/fish/vendor_completions.d/pitchora-teams.fish)
else
  [ ! -e "$usr/share/man/man1/pitchora-teams.1.gz" ] || fail "pitchora-teams(1) installed without the program"
fi
for file in "${expected[@]}"; do
  [ -f "$usr/$file" ] || fail "not installed: $file"
done
for program in bin/pitchora-edit bin/pitchora-replay bin/pitchora-demo-data libexec/pitchora-edit/pitchora-edit-menu; do
  [ -x "$usr/$program" ] || fail "not executable: $program"
done

# The judges.
desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Exec=/usr/libexec/pitchora-edit/pitchora-edit-menu" "$usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not start the installed launcher"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q '<release version="'"$version"'"' "$usr/share/metainfo/$id.metainfo.xml" || fail "metainfo release is not $version"
# Each screenshot the metainfo names is one of docs/ (published under the same name).
for shot in $(grep -o 'screenshots/[a-z0-9]*\.png' "$usr/share/metainfo/$id.metainfo.xml"); do
  [ -f "$source/docs/${shot#screenshots/}" ] || fail "metainfo screenshot $shot is not in docs/"
done
for page in "$usr"/share/man/man*/*.gz; do
  mandoc -T lint -W warning "$page" || fail "mandoc -T lint: $page"
  zcat "$page" | groff -ww -z -man 2>"$work/groff.log" && [ ! -s "$work/groff.log" ] ||
    fail "groff: $page: $(cat "$work/groff.log")"
  zcat "$page" | grep -q "@VERSION@" && fail "unfilled version in $page"
done
zcat "$usr/share/doc/pitchora-edit/changelog.gz" | head -n 1 | grep -q "^pitchora-edit ($version) " ||
  fail "the changelog's last entry is not version $version"

# The committed icons are what tools/make_icons.sh draws now.
"$build/tools/make-icons" "$work/icons" || fail "make-icons"
diff -r "$work/icons" "$source/packaging/icons" || fail "packaging/icons differ from make-icons' drawing: run tools/make_icons.sh"

# The installed programs, run from another directory.
cd "$work"
bin="$usr/bin"
[ "$("$bin/pitchora-edit" --version)" = "pitchora-edit $version" ] || fail "pitchora-edit --version"
[ "$("$bin/pitchora-replay" --version)" = "pitchora-replay $version" ] || fail "pitchora-replay --version"
"$bin/pitchora-edit" --help | grep -q '^usage: pitchora-edit \[DIR\]' || fail "pitchora-edit --help"
if [ "$with_teams" = 1 ]; then
  "$bin/pitchora-teams" --help >/dev/null || fail "pitchora-teams --help"
  # The installed completions load in bash and parse in zsh and fish.
  [ "$(bash -c "source '$usr/share/bash-completion/completions/pitchora-teams' && complete -p pitchora-teams")" = \
    "complete -o default -F _pitchora_teams pitchora-teams" ] || fail "the bash completion does not load"
  zsh -n "$usr/share/zsh/vendor-completions/_pitchora-teams" || fail "zsh cannot parse the completion"
  fish --no-execute "$usr/share/fish/vendor_completions.d/pitchora-teams.fish" || fail "fish cannot parse the completion"
fi
# Mistakes end before any window: no display is needed, and none is given.
for args in "--no-such-option" "$work/nowhere"; do
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$bin/pitchora-edit" "$args" >"$work/out" 2>"$work/err" || code=$?
  [ "$code" = 2 ] || fail "pitchora-edit $args ended with $code, not 2"
  grep -q '^pitchora-edit: ' "$work/err" || fail "pitchora-edit $args: no message on standard error"
  [ ! -s "$work/out" ] || fail "pitchora-edit $args wrote to standard output"
done
"$bin/pitchora-demo-data" "$work/demo" || fail "pitchora-demo-data"
"$build/make-demo-data" "$work/built-demo" && diff -r "$work/demo" "$work/built-demo" >/dev/null ||
  fail "the installed pitchora-demo-data writes other files than make-demo-data"
# The installed replay draws what the built one draws.
team_screen() {  # team_screen REPLAY PNG
  local code=0
  printf '%s\n' 'x <Enter> <Enter> <Right*2> <Down*3>' |
    "$1" -C "$work/demo" --seed 7 --png "$2" - >/dev/null || code=$?
  [ "$code" = 3 ] || fail "$1 ended with $code, not 3"
}
team_screen "$bin/pitchora-replay" "$work/installed.png"
team_screen "$build/pitchora-replay" "$work/built.png"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed pitchora-replay draws another screen"
echo "installed tree checked"
