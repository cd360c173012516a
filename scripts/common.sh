# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KORVEL_BUILD_DIR:-$ROOT/build}"

# As many compile jobs as there are cores, and no more than the available memory holds
# at about 1 GB a job: the largest compile (a window test) peaks near 0.5 GB, and the
# links and the rest of the machine want room too. $1: gigabytes to leave aside first.
default_jobs() {
  local cores available jobs
  cores="$(nproc)"
  available="$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)"
  jobs=$((available / (1024 * 1024) - ${1:-0}))
  [ "$jobs" -gt "$cores" ] && jobs="$cores"
  [ "$jobs" -lt 1 ] && jobs=1
  echo "$jobs"
}
JOBS="${KORVEL_JOBS:-$(default_jobs)}"

# libfluidsynth-dev and libopenmpt-dev bring the headers the MIDI and module decoders are
# typed by and the libraries they open at run time (libfluidsynth3, libopenmpt0), which
# nothing links.
PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libqt6opengl6-dev
  qt6-qpa-plugins libqt6webenginecore6-bin
  liblua5.1-0-dev libgumbo-dev
  libopenal-dev libsndfile1-dev libopenmpt-dev libfluidsynth-dev timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  qt6-l10n-tools qt6-tools-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick fonts-dejavu-core
  desktop-file-utils debootstrap strace iproute2
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures the build folder $1 with the options that follow. CMake's report is kept
# in configure.log there and shown only when the configure fails.
configure() {
  local dir="$1"
  shift
  mkdir -p "$dir"
  if ! cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log" >&2
    echo "Configuring $dir failed (log: $dir/configure.log)" >&2
    return 1
  fi
}

build() {
  configure "$BUILD" "$@"
  cmake --build "$BUILD" -j "$JOBS"
}

# The two programs and the folders they take beside them (intro/, modules/, quests/),
# without the tests and benchmarks.
build_player() {
  configure "$BUILD" "$@"
  cmake --build "$BUILD" -j "$JOBS" --target KorvelGUI korvel-cli
}

# The core, its tests and korvel-cli again with AddressSanitizer and
# UndefinedBehaviorSanitizer, in clang: the one compiler here that also builds the fuzzers.
# Without the window, so it also proves that the core and korvel-cli build without it.
# $1 jobs, by default JOBS.
build_sanitized() {
  CC=clang CXX=clang++ configure "$BUILD/sanitize" -DKORVEL_GUI=OFF -DKORVEL_BENCH=OFF -DKORVEL_SANITIZE=ON
  cmake --build "$BUILD/sanitize" -j "${1:-$JOBS}"
}

# How the sanitized programs run (scripts/sanitize/README.md says why each option is set).
sanitizer_env() {
  local supp="$ROOT/scripts/sanitize"
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:exitcode=66${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# The web engine refuses to start as root with its sandbox on; without a GPU it
# wants GPU use off.
webengine_env() {
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"
}
