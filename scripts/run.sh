#!/usr/bin/env bash
# Fresh machine to a running app: installs the packages, builds, packs the app folder into a
# bundle (build/bundles/run-<name>) and starts the torvo program with it.
#   scripts/run.sh [APP_DIR] [ARGS...]     ARGS go to the Python app
# Without a display the app runs on a virtual one: after TORVO_RUN_SECONDS (default 5)
# seconds a screenshot is saved as build/screenshots/<name>.png and the app is ended.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app="$(realpath "${1:-$here/examples/counter}")"
shift || true
[ -f "$app/main.py" ] || { echo "run.sh: $app has no main.py" >&2; exit 2; }

"$here/scripts/setup.sh"

build_dir="${TORVO_BUILD_DIR:-$here/build}"
python="$(sed -n 's/^TORVO_PYTHON:FILEPATH=//p' "$build_dir/CMakeCache.txt")"
name="$(basename "$app")"
bundle="$build_dir/bundles/run-$name"
libs=()
[ -d "$here/python/torvo" ] && libs=(--lib "$here/python/torvo")
"${python:-python3}" "$here/scripts/pack.py" --exe "$build_dir/src/shell/torvo" "${libs[@]}" \
    --out "$bundle" "$app"
echo "Bundle: $bundle"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bundle/torvo" "$@"
fi

# No display: a virtual one, a screenshot, and the app's end.
shots="$build_dir/screenshots"
mkdir -p "$shots"
shot="$shots/$name.png"
rm -f "$shot"
export TORVO_RUN_SHOT="$shot" TORVO_RUN_BUNDLE="$bundle" TORVO_RUN_GRAB="$build_dir/src/shell/torvo-grab"
export TORVO_RUN_SECONDS="${TORVO_RUN_SECONDS:-5}" QT_QPA_PLATFORM=xcb
set +e
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$TORVO_RUN_BUNDLE/torvo" "$@" &
  pid=$!
  for ((i = 0; i < TORVO_RUN_SECONDS * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    "$TORVO_RUN_GRAB" "$TORVO_RUN_SHOT"
    kill "$pid"
    wait "$pid"
    exit 0
  fi
  wait "$pid"
' run "$@"
code=$?
set -e
if [ -f "$shot" ]; then
  echo "Screenshot of $name after ${TORVO_RUN_SECONDS} s: $shot"
else
  echo "$name ended with exit code $code before a screenshot was taken." >&2
fi
exit "$code"
