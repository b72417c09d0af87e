# Shared by scripts/run and scripts/test: installs what the build needs, then configures.
# Sourced, not run; expects $root and $build to be set.
source "$root/scripts/packages.sh"
install_packages build-essential cmake ninja-build pkg-config qt6-base-dev libpng-dev zlib1g-dev \
  libgtest-dev libbenchmark-dev libx11-dev fonts-noto-cjk xvfb xdotool x11-utils \
  x11-xkb-utils xkb-data x11-apps qt6-translations-l10n libjpeg62-turbo-dev

cmake -S "$root" -B "$build" -G Ninja "${cmake_options[@]}"
