#!/usr/bin/env bash
# A user of the Windows program under Wine hides the dialog picture, saves through Wine's own save
# dialog under a Chinese name typed without suffix, and closes the window with Alt+F4; the file
# must then hold what the animation box showed. Runs in its own X server, without a window
# manager, in the Wine prefix of the caller's environment.
# Usage: save_under_wine.sh VISTREL_EXE CHECK_SAVED_EXE ASSETS_DIR
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: save_under_wine.sh VISTREL_EXE CHECK_SAVED_EXE ASSETS_DIR" >&2
  exit 2
fi
vistrel=$1 checker=$2 assets=$3

name=save_under_wine
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

mkdir -p "$tmp/图片"
saved="$tmp/图片/组合.jpg"
# Wine's dialog takes paths on its own drive for the Unix root, not Unix ones.
unix_name="$tmp/图片/组合"
text="Z:${unix_name//\//\\}"

wine "$vistrel" >"$tmp/vistrel.log" 2>&1 &
program_pid=$!

# A fresh prefix makes Wine's first start take some 11 s of its own.
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vistrel' | head -n 1) ||
  fail "no window named Vistrel… appeared within 60 s"
# Without a window manager, Wine's X window is the client area.
geometry=$(xwininfo -id "$window")
field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<<"$geometry"; }
origin_x=$(field 'Absolute upper-left X')
origin_y=$(field 'Absolute upper-left Y')
size="$(field '^ *Width')x$(field '^ *Height')"
[[ $size == 523x905 ]] || fail "the window's client area is $size, not 523x905"
echo "window $window, client area at $origin_x,$origin_y"

click 487 177 # 按钮2, x 467 + 40/2, y 133 + 88/2: hides the dialog picture
click 487 105 # 按钮3, y 77 + 56/2: opens the save dialog
dialog=
wait_for 20 find_dialog || fail "no save dialog appeared within 20 s of clicking 按钮3"
echo "save dialog $dialog: $(xdotool getwindowname "$dialog")"

# The file-name field has the focus; no suffix, so the dialog adds ".jpg". Wine maps its dialog
# before the field takes keys, so while the dialog stays open the name is typed again, a few
# times at most. xdotool binds each Chinese character to a spare key for its press, which Wine
# follows.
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

xdotool windowfocus --sync "$window" key alt+F4 || fail "could not ask the window to close"
program_exited() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 20 program_exited || fail "the program still runs 20 s after Alt+F4"
status=0
wait "$program_pid" || status=$?
program_pid=
((status == 0)) || fail "the program exited with status $status"

# Under an ASCII name: a Windows program takes its arguments in the ANSI code page.
cp "$saved" "$tmp/saved.jpg"
wine "$checker" "$tmp/saved.jpg" "$assets/card.jpg" "$assets/overlay.png" "$assets/dialog.jpg" || {
  cp "$saved" "$tmp.jpg"
  fail "the saved picture is wrong; it is kept in $tmp.jpg"
}
