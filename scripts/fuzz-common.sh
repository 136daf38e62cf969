# Sourced by fuzz.sh and fuzz-long.sh: the targets with the longest input each takes, and
# the build of build-fuzz/ with its seeds.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build-fuzz}"
FUZZ_DIR="$BUILD_DIR/fuzz"
SEED_DIR="$BUILD_DIR/seeds"

# <target> <max_len>: room for the largest seed and for damaged counts and lengths past it.
FUZZ_TARGETS=(
  "settings_file 4096"
  "data_file 4096"
  "camera_shot_record 512"
  "system_record 512"
  "entity_record 1024"
  "variable_table 4096"
  "project_file 4096"
  "timer_record 1024"
  "trigger_record 1024"
  "level_point_record 512"
  "upgrade_record 256"
  "behaviour_file 8192"
  "spline_record 2048"
  "light_record 512"
  "light_attachment_record 64"
  "model_info_record 16384"
  "sprite_sheet_file 4096"
  "thumb_raw_file 65536"
  "sound_bank_file 4096"
  "obj_mesh_file 4096"
  "riff_file 16384"
  "ogg_stream 16384"
  "texture_from_file 16384"
  "pfm_file 16384"
  "stb_image_kind 16384"
  "effect_file 8192"
  "x_file 16384"
  "gl_shader_cache_file 4096"
  "gl_shader_translation 8192"
  "particle_def_file 65536"
  "shield_record 512"
  "weapon_def_record 1024"
  "bullet_record 2048"
  "npc_record 2048"
  "front_end_file 16384"
  "level_map_file 32768"
  "high_score_file 1024"
  "saved_game_file 4096"
  "hud_file 8192"
  "game_definitions_file 65536"
  "entity_library_file 65536"
  "input_script 4096"
  "npc_formation_record 4096"
  "npc_generator_record 8192"
  "wave_record 4096"
)

# Installs clang and its fuzzer runtime when missing (through sudo when not root), then
# lets setup.sh install the rest and build everything with clang, and writes the seeds.
build_fuzz_targets() {
  local missing=()
  for package in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if ((${#missing[@]})); then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  BUILD_DIR="$BUILD_DIR" BUILD_TYPE=RelWithDebInfo "$ROOT/scripts/setup.sh" -DZOVK_FUZZ=ON \
    -DCMAKE_C_COMPILER=/usr/bin/clang -DCMAKE_CXX_COMPILER=/usr/bin/clang++
  rm -rf "$SEED_DIR"
  "$FUZZ_DIR/make_seeds" "$SEED_DIR"
}

# The targets that read from a path write each input to a file in a temporary folder of
# their own, which a crash leaves behind: all of them go into one folder of the run (in
# memory where the machine allows), removed at its end.
TMP_BASE="${TMPDIR:-/tmp}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then TMP_BASE=/dev/shm; fi
TMPDIR="$(mktemp -d "$TMP_BASE/zovk-fuzz-XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# Stack traces for undefined behaviour, as for the sanitizers' other reports.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
