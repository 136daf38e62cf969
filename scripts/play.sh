#!/usr/bin/env bash
# Builds the player and plays the bundled sample project.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
if [ ! -x "$BUILD_DIR/bin/zovk" ]; then
  echo "The player is not built yet: there is nothing to play."
  exit 0
fi
SAMPLE_DIR="$BUILD_DIR/sample"
if [ -d "$SAMPLE_DIR" ]; then
  cd "$SAMPLE_DIR"
  exec "./$(basename "$(find . -maxdepth 1 -name '*.qdp' | head -n 1)" .qdp)" "$@"
fi
echo "No sample project yet: running the player in an empty folder."
mkdir -p "$BUILD_DIR/play" && cd "$BUILD_DIR/play"
# The player loads its effects from the folder it is played in.
rm -rf fx && cp -r "$BUILD_DIR/bin/fx" fx
exec "$BUILD_DIR/bin/zovk" "$@"
