#!/usr/bin/env bash
# A user hides the dialog picture, saves through the real save dialog under a Chinese name typed
# without suffix, and closes the window; the file must then hold what the animation box showed.
# Runs in its own X server, without a window manager. With --wine: the Windows program, under
# the Wine prefix of the caller's environment; it is closed with Alt+F4, as Windows users do, and
# CLOSE_WINDOW is not used.
# Usage: save_as_user.sh [--wine] VISTREL CHECK_SAVED CLOSE_WINDOW ASSETS_DIR
set -euo pipefail

run=()
if [[ ${1:-} == --wine ]]; then
  run=(wine)
  shift
fi
if [[ $# -ne 4 ]]; then
  echo "usage: save_as_user.sh [--wine] VISTREL CHECK_SAVED CLOSE_WINDOW ASSETS_DIR" >&2
  exit 2
fi
vistrel=$1 checker=$2 closer=$3 assets=$4

# xdotool and Qt read the typed text and the file names as UTF-8.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

tmp=$(mktemp -d "${TMPDIR:-/tmp}/save_as_user.XXXXXX")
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
  echo "save_as_user: $*" >&2
  if [[ -n $program_pid ]] && ! kill -0 "$program_pid" 2>/dev/null; then
    echo "save_as_user: the program is no longer running" >&2
  elif [[ -n $program_pid ]] && command -v import >/dev/null &&
    import -window root "$tmp.png" 2>/dev/null; then
    # Beside the temporary folder, which goes.
    echo "save_as_user: the screen is in $tmp.png" >&2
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
# the keyboard layout below as soon as its last client went.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" \
  2>"$tmp/xvfb.log" &
xvfb_pid=$!
xvfb_ready() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited: $(cat "$tmp/xvfb.log")"
  [[ -s $tmp/display ]]
}
wait_for 20 xvfb_ready || fail "Xvfb gave no display number: $(cat "$tmp/xvfb.log")"
display=$(head -n 1 "$tmp/display")
export DISPLAY=":$display"

# A keyboard layout with a key for each non-ASCII character of `text`, on F13 and up, as a Chinese
# user's keyboard or input method gives them. Otherwise xdotool binds each one to a spare key just
# for its key press and unbinds it right after, and a busy program then reads the key unbound.
text="$tmp/图片/组合"
if ((${#run[@]})); then
  text="Z:${text//\//\\}"  # Wine's dialog takes its own drive's paths, not Unix ones
fi
bind_keys() {
  local keys=(FK13 FK14 FK15 FK16 FK17 FK18 FK19 FK20 FK21 FK22 FK23 FK24)
  local keysyms=() symbols="" seen="" char keysym i
  for ((i = 0; i < ${#text}; i++)); do
    char=${text:i:1}
    [[ $char == [[:ascii:]] || $seen == *"$char"* ]] && continue
    ((${#keysyms[@]} < ${#keys[@]})) || fail "more than ${#keys[@]} non-ASCII characters to type"
    keysym=$(printf 'U%04X' "'$char")
    symbols+="  key <${keys[${#keysyms[@]}]}> { [ $keysym ] };"$'\n'
    keysyms+=("$keysym")
    seen+=$char
  done
  mkdir -p "$tmp/xkb/symbols"
  printf 'xkb_symbols "text" {\n%s};\n' "$symbols" >"$tmp/xkb/symbols/typed"
  setxkbmap -print | sed 's/\(xkb_symbols *{ *include "[^"]*\)"/\1+typed(text)"/' |
    xkbcomp -w 0 -I"$tmp/xkb" - "$DISPLAY" || fail "could not load the keyboard layout"
  local loaded
  loaded=$(xkbcomp -xkb "$DISPLAY" - 2>/dev/null)
  for keysym in "${keysyms[@]}"; do
    [[ $loaded == *"$keysym"* ]] || fail "the keyboard layout lacks $keysym"
  done
}
# Wine reads the keys xdotool binds for each press as they come, but not the ones bound here.
((${#run[@]})) || bind_keys

mkdir -m 700 "$tmp/runtime"
mkdir -p "$tmp/config" "$tmp/图片"
env -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config" \
  "${run[@]}" "$vistrel" >"$tmp/vistrel.log" 2>&1 &
program_pid=$!

# Wine's first start in a fresh prefix takes some 11 s of its own.
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vistrel' | head -n 1) ||
  fail "no window named Vistrel… appeared within 60 s"

# Without a window manager the client area is the window itself.
geometry=$(xwininfo -id "$window")
field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<<"$geometry"; }
origin_x=$(field 'Absolute upper-left X')
origin_y=$(field 'Absolute upper-left Y')
size="$(field '^ *Width')x$(field '^ *Height')"
[[ $size == 523x905 ]] || fail "the window's client area is $size, not 523x905"
echo "window $window, client area at $origin_x,$origin_y"

click() { xdotool mousemove --sync $((origin_x + $1)) $((origin_y + $2)) click 1; }
click 487 177 # 按钮2, x 467 + 40/2, y 133 + 88/2: hides the dialog picture
click 487 105 # 按钮3, y 77 + 56/2: opens the save dialog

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
dialog=
wait_for 20 find_dialog || fail "no save dialog appeared within 20 s of clicking 按钮3"
echo "save dialog $dialog: $(xdotool getwindowname "$dialog")"

# The file-name field has the focus; no suffix, so the dialog adds ".jpg". Wine maps its dialog
# before the field takes keys, so while the dialog stays open the name is typed again, a few
# times at most.
saved="$tmp/图片/组合.jpg"
dialog_open() { xdotool search --onlyvisible --maxdepth 1 --name . 2>/dev/null | grep -qx "$dialog"; }
for attempt in 1 2 3; do
  timeout 10 xdotool windowfocus --sync "$dialog" || fail "the save dialog did not take the focus"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$text"
  xdotool key Return
  wait_for 10 test -e "$saved" && break
  dialog_open || break
  echo "attempt $attempt: nothing saved yet; typing the name again"
done
wait_for 20 test -e "$saved" ||
  fail "no $saved within 20 s of Return; the folder holds: $(ls -A "$tmp/图片")"
echo "saved $(stat -c %s "$saved") bytes"

if ((${#run[@]})); then
  xdotool windowfocus --sync "$window" key alt+F4 || fail "could not ask the window to close"
else
  "$closer" "$window" || fail "could not ask the window to close"
fi
program_exited() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 20 program_exited || fail "the program still runs 20 s after its window was closed"
status=0
wait "$program_pid" || status=$?
program_pid=
((status == 0)) || fail "the program exited with status $status"

# Under an ASCII name: a Windows checker takes its arguments in the ANSI code page.
cp "$saved" "$tmp/saved.jpg"
"${run[@]}" "$checker" "$tmp/saved.jpg" "$assets/card.jpg" "$assets/overlay.png" \
  "$assets/dialog.jpg" || {
  cp "$saved" "$tmp.jpg"
  fail "the saved picture is wrong; it is kept in $tmp.jpg"
}
