# Installs Debian packages. Sourced, not run.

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

# install_packages PACKAGE...: installs those that are missing (as root; otherwise prints the
# apt-get line to run and fails).
install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Vistrel needs these Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  apt_get update
  DEBIAN_FRONTEND=noninteractive apt_get install -y --no-install-recommends "${missing[@]}"
}
