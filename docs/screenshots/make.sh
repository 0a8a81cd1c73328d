#!/usr/bin/env bash
# Draws the README's screenshots with the runner's shots: each script plays from a fresh store.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build/dev/src/templatestory
mkdir -p build/screenshots
for script in english editor arabic; do
  data=$(mktemp -d)
  "$bin" run --content content --data "$data" --log-level off --scene MainMenu --script docs/screenshots/$script.run >/dev/null
  rm -rf "$data"
done
data=$(mktemp -d)
for setting in "currentChapter -- 1" "currentScene -- 4" "currentStoryItem -- 3" "currentLine -- 2" "currentAnswer -- -1"; do
  "$bin" prefs --data "$data" set --int $setting >/dev/null
done
"$bin" run --content content --data "$data" --log-level off --scene MainMenu --script docs/screenshots/end-menu.run >/dev/null
rm -rf "$data"
for shot in build/screenshots/*.png; do
  convert "$shot" -resize 270x480 "docs/screenshots/$(basename "$shot")"
done
