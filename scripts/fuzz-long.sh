#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/ and runs them (all, or those named as arguments,
# such as "effect_file") at once for a long time (FUZZ_SECONDS, 8 hours by default), each
# over FUZZ_WORKERS processes (the cores shared out by default). A target goes on after a finding. What they learn stays in
# build-fuzz/corpus/<target>/ for the next run; what they find goes to
# build-fuzz/artifacts/<target>/, their logs to build-fuzz/fuzz-logs/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fuzz-common.sh"

SECONDS_EACH="${FUZZ_SECONDS:-28800}"

# The entries of FUZZ_TARGETS the arguments name, or all of them.
chosen=()
for entry in "${FUZZ_TARGETS[@]}"; do
  read -r target _ <<<"$entry"
  if (($# == 0)) || [[ " $* " == *" $target "* ]]; then chosen+=("$entry"); fi
done
if ((${#chosen[@]} == 0)); then
  echo "No fuzz target is named $*" >&2
  exit 2
fi

WORKERS="${FUZZ_WORKERS:-$(( $(nproc) / ${#chosen[@]} > 0 ? $(nproc) / ${#chosen[@]} : 1 ))}"

build_fuzz_targets
cd "$BUILD_DIR"
mkdir -p "$BUILD_DIR/fuzz-logs"
for entry in "${chosen[@]}"; do
  read -r target max_len <<<"$entry"
  corpus="$BUILD_DIR/corpus/$target" artifacts="$BUILD_DIR/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  # Fork mode keeps fuzzing after a crash, a time-out or a memory blow-up.
  "$FUZZ_DIR/${target}_fuzzer" -fork="$WORKERS" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=10 -max_len="$max_len" \
    -artifact_prefix="$artifacts" "$corpus" "$SEED_DIR/$target" >"$BUILD_DIR/fuzz-logs/$target.log" 2>&1 &
  echo "fuzzing $target with $WORKERS workers (log: $BUILD_DIR/fuzz-logs/$target.log)"
done
wait
echo "Findings, by target:"
for entry in "${chosen[@]}"; do
  read -r target _ <<<"$entry"
  echo "  $target: $(find "$BUILD_DIR/artifacts/$target" -type f | wc -l)"
done
