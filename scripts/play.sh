#!/usr/bin/env bash
# Builds the player and the sample game, then plays the sample game in a window.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# Only what playing needs: the player and the sample game, not the tests and benchmarks.
ZOVK_BUILD_TARGETS="zovk sample_game" "$ROOT/scripts/setup.sh"
SAMPLE_DIR="$BUILD_DIR/sample"
# The build writes one project there, with the player copied under the project's name.
PROJECT="$(find "$SAMPLE_DIR" -maxdepth 1 -name '*.qdp' -print -quit)"
if [ -z "$PROJECT" ]; then
  echo "The build wrote no sample game into $SAMPLE_DIR." >&2
  exit 1
fi
cd "$SAMPLE_DIR"
exec "./$(basename "$PROJECT" .qdp)" "$@"
