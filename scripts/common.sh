# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${KORVEL_BUILD_DIR:-$ROOT/build}"
JOBS="${KORVEL_JOBS:-2}"

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libqt6opengl6-dev
  qt6-qpa-plugins libqt6webenginecore6-bin
  liblua5.1-0-dev libgumbo-dev
  libopenal-dev libsndfile1-dev libopenmpt-dev libfluidsynth-dev timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick fonts-dejavu-core
  desktop-file-utils debootstrap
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

# The libraries and korvel-cli without Qt, tests or benchmarks: proves that the core
# needs no Qt.
build_headless() {
  configure "$BUILD/headless" -DKORVEL_GUI=OFF -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF
  cmake --build "$BUILD/headless" -j "$JOBS"
}

# The web engine refuses to start as root with its sandbox on; without a GPU it
# wants GPU use off.
webengine_env() {
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --disable-gpu"
}
