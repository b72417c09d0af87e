# Shared by scripts/run and scripts/test: installs what the build needs, then configures.
# Sourced, not run; expects $root and $build to be set.

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libpng-dev zlib1g-dev
  libgtest-dev libbenchmark-dev libx11-dev fonts-noto-cjk xvfb xdotool x11-utils libjpeg62-turbo-dev
  x11-xkb-utils xkb-data qt6-translations-l10n)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Vistrel needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S "$root" -B "$build" -G Ninja "${cmake_options[@]}"
