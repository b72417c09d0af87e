# Shared by the end-to-end tests: a temporary folder, a private X server without a window
# manager, polling with a bound, and a failure report with a picture of the screen.
# Sourced, not run; expects $name, for messages. Sets $tmp and $DISPLAY; the caller sets
# $program_pid once it has started the program, and may write its output to $tmp/vistrel.log.

# xdotool and the programs read the typed text and the file names as UTF-8.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

tmp=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
xvfb_pid=
program_pid=

cleanup() {
  if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "$name: $*" >&2
  if [[ -n $program_pid ]] && ! kill -0 "$program_pid" 2>/dev/null; then
    echo "$name: the program is no longer running" >&2
  elif [[ -n $program_pid ]] && command -v import >/dev/null &&
    import -window root "$tmp.png" 2>/dev/null; then
    # Beside the temporary folder, which goes.
    echo "$name: the screen is in $tmp.png" >&2
  fi
  if [[ -s $tmp/vistrel.log ]]; then
    echo "--- program output:" >&2
    cat "$tmp/vistrel.log" >&2
  fi
  exit 1
}

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; fails once SECONDS have passed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Xvfb picks a free display number itself and writes it to fd 3. Without -noreset it would drop
# a keyboard layout loaded into it as soon as its last client went.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" \
  2>"$tmp/xvfb.log" &
xvfb_pid=$!
xvfb_ready() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited: $(cat "$tmp/xvfb.log")"
  [[ -s $tmp/display ]]
}
wait_for 20 xvfb_ready || fail "Xvfb gave no display number: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n 1 "$tmp/display")"

# The first top-level window other than $window, into $dialog.
find_dialog() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --maxdepth 1 --name . 2>/dev/null); do
    if [[ $candidate != "$window" ]]; then
      dialog=$candidate
      return 0
    fi
  done
  return 1
}

# click X Y: a click at X, Y of the client area, whose corner is at $origin_x, $origin_y.
click() { xdotool mousemove --sync $((origin_x + $1)) $((origin_y + $2)) click 1; }
