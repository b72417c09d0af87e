# Shared by scripts/run and scripts/test: installs what the build needs, then configures.
# Sourced, not run; expects $root and $build to be set.

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libpng-dev zlib1g-dev
  libgtest-dev libbenchmark-dev libx11-dev fonts-noto-cjk xvfb xdotool x11-utils
  x11-xkb-utils xkb-data x11-apps qt6-translations-l10n libjpeg62-turbo-dev)

# apt_get ARGS...: apt-get, tried again while another package install holds one of its locks,
# for up to five minutes. apt-get's own lock timeout covers only the dpkg lock, not the lists'.
apt_get() {
  local deadline=$((SECONDS + 300)) log status
  log=$(mktemp)
  while true; do
    status=0
    apt-get "$@" 2>&1 | tee "$log" || status=$?
    if ((status == 0)) || ! grep -q 'Could not get lock' "$log" || ((SECONDS >= deadline)); then
      rm -f "$log"
      return "$status"
    fi
    echo "Waiting for another package install to finish..." >&2
    sleep 5
  done
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    apt_get update
    DEBIAN_FRONTEND=noninteractive apt_get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Vistrel needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S "$root" -B "$build" -G Ninja "${cmake_options[@]}"
