#!/usr/bin/env bash
# Builds the game's tests with ThreadSanitizer in build-tsan/ and runs those of the particle
# emitter pool, whose set-ups run on worker threads; any report fails the run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build-tsan}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVK_TSAN=ON
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target game_tests
cd "$BUILD_DIR"
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}" \
  "$BUILD_DIR/tests/game_tests" --gtest_filter='ParticleEmitterPool*'
