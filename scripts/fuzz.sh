#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/, writes their seeds and runs every target for a
# short time (FUZZ_SECONDS, 20 by default; FUZZ_PARALLEL at once, 3 by default). Fails when
# any target finds a crash, a leak, an input that runs too long or a memory blow-up; the
# inputs are in build-fuzz/fuzz-short/artifacts/<target>/, the logs beside them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fuzz-common.sh"

SECONDS_EACH="${FUZZ_SECONDS:-20}"
PARALLEL="${FUZZ_PARALLEL:-3}"
RUN_DIR="$BUILD_DIR/fuzz-short"

# One target on a scratch corpus that starts from its seeds; the seeds stay as written.
run_target() {
  local target=$1 max_len=$2
  local corpus="$RUN_DIR/corpus/$target" artifacts="$RUN_DIR/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  if "$FUZZ_DIR/${target}_fuzzer" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=10 \
      -max_len="$max_len" -artifact_prefix="$artifacts" -print_final_stats=1 \
      "$corpus" "$SEED_DIR/$target" >"$RUN_DIR/logs/$target.log" 2>&1; then
    echo "passed $target"
  else
    echo "FAILED $target: $(grep -m1 -E '^==[0-9]+==ERROR|runtime error|^SUMMARY' "$RUN_DIR/logs/$target.log" || true)"
    echo "  log: $RUN_DIR/logs/$target.log, inputs: $artifacts"
    touch "$RUN_DIR/failed/$target"
  fi
}

build_fuzz_targets
cd "$BUILD_DIR"
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR/logs" "$RUN_DIR/failed"
for entry in "${FUZZ_TARGETS[@]}"; do
  while (($(jobs -rp | wc -l) >= PARALLEL)); do wait -n || true; done
  run_target $entry &
done
wait
failed=("$RUN_DIR"/failed/*)
if [ -e "${failed[0]}" ]; then
  echo "The fuzz run found faults in: $(ls "$RUN_DIR/failed" | tr '\n' ' ')" >&2
  exit 1
fi
echo "Every fuzz target ran $SECONDS_EACH s without a finding."
