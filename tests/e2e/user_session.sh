#!/usr/bin/env bash
# The program as a user meets it, in its own X server without a window manager:
# - started with Qt's own options, it shows the same window as started without them;
# - a user opens and cancels both dialogs, hides the dialog picture, saves through the real save
#   dialog under a Chinese name typed without suffix, and closes the window; the file must then
#   hold what the animation box showed, and nothing else is written, in the home folder or the
#   configuration folder.
# Usage: user_session.sh VISTREL CHECK_SAVED CLOSE_WINDOW ASSETS_DIR
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: user_session.sh VISTREL CHECK_SAVED CLOSE_WINDOW ASSETS_DIR" >&2
  exit 2
fi
vistrel=$1 checker=$2 closer=$3 assets=$4

name=user_session
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# A keyboard layout with a key for each non-ASCII character of `text`, on F13 and up, as a Chinese
# user's keyboard or input method gives them. Otherwise xdotool binds each one to a spare key just
# for its key press and unbinds it right after, and a busy program then reads the key unbound.
text="$tmp/图片/组合"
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
bind_keys

mkdir -m 700 "$tmp/runtime"
mkdir -p "$tmp/home" "$tmp/config" "$tmp/图片"

# start_program ARGS...: starts the program with a private, empty home and configuration folder,
# waits for its window and checks the window's place and size.
start_program() {
  env -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
    -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" \
    "$vistrel" "$@" >"$tmp/vistrel.log" 2>&1 &
  program_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vistrel' | head -n 1) ||
    fail "no window named Vistrel… appeared within 20 s"
  # Without a window manager the client area is the window itself.
  local geometry
  geometry=$(xwininfo -id "$window")
  field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<<"$geometry"; }
  origin_x=$(field 'Absolute upper-left X')
  origin_y=$(field 'Absolute upper-left Y')
  local place="$origin_x,$origin_y $(field '^ *Width')x$(field '^ *Height')"
  [[ $place == "50,50 523x905" ]] || fail "the window's client area is at $place, not 50,50 523x905"
  echo "window $window, client area at $place"
}

# capture FILE: the window's picture once it has stopped changing.
capture() {
  local previous=$tmp/previous.xwd
  settled() {
    xwd -silent -id "$window" >"$1" || return 1
    cmp -s "$1" "$previous" && return 0
    cp "$1" "$previous"
    return 1
  }
  : >"$previous"
  wait_for 20 settled "$1" || fail "the window kept changing for 20 s"
}

close_program() {
  "$closer" "$window" || fail "could not ask the window to close"
  program_exited() { ! kill -0 "$program_pid" 2>/dev/null; }
  wait_for 20 program_exited || fail "the program still runs 20 s after its window was closed"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  ((status == 0)) || fail "the program exited with status $status"
}

# Qt's own options would move, restyle and mirror the window.
printf '* { background: #ff00ff; color: #00ff00; }\n' >"$tmp/style.qss"
start_program -qwindowgeometry 300x300+200+300 -reverse -stylesheet "$tmp/style.qss" -style windows
capture "$tmp/with_options.xwd"
close_program

start_program
capture "$tmp/plain.xwd"
cmp -s "$tmp/with_options.xwd" "$tmp/plain.xwd" ||
  fail "started with Qt's options, the window looks different"

no_dialog() { ! find_dialog; }

# open_dialog X Y WHAT: clicks the button at X, Y and waits for its dialog to take the focus.
open_dialog() {
  click "$1" "$2"
  dialog=
  wait_for 20 find_dialog || fail "no $3 dialog appeared within 20 s of the click"
  echo "$3 dialog $dialog: $(xdotool getwindowname "$dialog")"
  timeout 10 xdotool windowfocus --sync "$dialog" || fail "the $3 dialog did not take the focus"
}

cancel_dialog() {
  xdotool key Escape
  wait_for 20 no_dialog || fail "the dialog did not close on Escape"
}

open_dialog 487 45 open # 按钮1, x 467 + 40/2, y 13 + 64/2
cancel_dialog
open_dialog 487 105 save # 按钮3, y 77 + 56/2
cancel_dialog

click 487 177 # 按钮2, y 133 + 88/2: hides the dialog picture
open_dialog 487 105 save
# The file-name field has the focus; no suffix, so the dialog adds ".jpg".
xdotool type --delay 40 "$text"
xdotool key Return

saved="$tmp/图片/组合.jpg"
wait_for 20 test -e "$saved" ||
  fail "no $saved within 20 s of Return; the folder holds: $(ls -A "$tmp/图片")"
echo "saved $(stat -c %s "$saved") bytes"
close_program

written=$(find "$tmp/home" "$tmp/config" -mindepth 1)
[[ -z $written ]] || fail "the program wrote into the home or configuration folder: $written"

"$checker" "$saved" "$assets/card.jpg" "$assets/overlay.png" "$assets/dialog.jpg" || {
  cp "$saved" "$tmp.jpg"
  fail "the saved picture is wrong; it is kept in $tmp.jpg"
}
