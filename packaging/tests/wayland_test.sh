#!/usr/bin/env bash
# TuneKPX on a Wayland session without XWayland, with the Qt platform plugin
# that the package recommends (qt6-wayland): under weston on its X11 backend
# in a private Xvfb (the headless backend has no seat, and Qt's file dialogs
# crash there), the program given no X display.  It starts on a record,
# saves an edit, opens another record through File > Open... and quits
# with status 0.  Weston takes its input from the X server as from a real
# keyboard and mouse; its windows are found by their titles in its scene
# graph.  Skipped (77) without weston or the plugin.
#
#   wayland_test.sh TUNEKPX SAMPLES_DIR KPX
set -euo pipefail
program=$1 samples=$2 kpx=$3
root=$(cd "$(dirname "$0")/../.." && pwd)

plugin=$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null | head -1)
for tool in weston weston-debug Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "$plugin" ] || { echo "SKIP: qt6-wayland is not installed"; exit 77; }

XD_ARTEFACTS=$(mktemp -d "${TMPDIR:-/tmp}/kpx-wayland.XXXXXX")
XD_TIMEOUT=${XD_TIMEOUT:-30}
source "$root/win/tests/desktop/xdrive.sh"
xd_private_environment
xd_start_server
stop() {
  [ -z "${weston:-}" ] || kill "$weston" 2>/dev/null || true
  xd_stop_server
}
trap stop EXIT

xd_step "weston on the X server"
socket=kpx-wayland-$$
weston --backend=x11-backend.so --shell=kiosk-shell.so --socket="$socket" --width=1000 \
  --height=740 --idle-time=0 --debug >"$XD_ARTEFACTS/weston.log" 2>&1 &
weston=$!
# Keys typed on the X server reach weston through the input focus of its window.
output=$(xd_wait_window "Weston Compositor - screen0")
xd_until test -S "$XDG_RUNTIME_DIR/$socket" || xd_fail "weston did not open $socket"
xdotool windowfocus "$output"

# What weston shows, and the titles of its windows.
scene() { WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null || true; }
titles() { scene | sed -n "s/.*top-level window '\\(.*\\)' of .*/\\1/p"; }
# "x y" of the top left corner of the window titled TITLE.
window_position() {
  scene | grep -A1 -F "top-level window '$1' of" | sed -n 's/.*position: (\([0-9]*\), \([0-9]*\)).*/\1 \2/p'
}
shows() { titles | grep -qxF -- "$1"; }
wait_title() { xd_until shows "$1" || xd_fail "no window '$1'; shown: $(titles)"; }

work=$XD_ARTEFACTS/records
mkdir -p "$work"
cp "$samples/SHOP.KPX" "$samples/ODD.KPX" "$work/"

xd_step "TuneKPX starts on a record, on Wayland alone"
cd "$work"
xd_start env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$program" "$work/SHOP.KPX"
wait_title "TuneKPX - $work/SHOP.KPX"

xd_step "an edit in the Controller box, then File > Save"
# A click needs the pointer to enter weston's window first.
xdotool mousemove 1010 750
at=$(window_position "TuneKPX - $work/SHOP.KPX")
xdotool mousemove $((${at% *} + 330)) $((${at#* } + 99))
xdotool click 1
xdotool key End
xdotool type --delay 20 9
xdotool key ctrl+s
saved() { ! cmp -s "$work/SHOP.KPX" "$samples/SHOP.KPX"; }
xd_until saved || xd_fail "SHOP.KPX was never saved"
"$kpx" diff "$samples/SHOP.KPX" "$work/SHOP.KPX" >"$XD_ARTEFACTS/diff" || true
grep -q '^ *0  ControllerName .* -> "Shop Table 29"$' "$XD_ARTEFACTS/diff" &&
  [ "$(wc -l <"$XD_ARTEFACTS/diff")" = 2 ] || xd_fail "the save changed: $(cat "$XD_ARTEFACTS/diff")"

xd_step "File > Open... another record"
xdotool key ctrl+o
wait_title "Open"
xdotool type --delay 20 ODD.KPX
xdotool key Return
wait_title "TuneKPX - $work/ODD.KPX"

xd_step "Quit"
# The keyboard comes back to the window with a click, on the free end of its
# tool bar.
at=$(window_position "TuneKPX - $work/ODD.KPX")
xdotool mousemove $((${at% *} + 500)) $((${at#* } + 34))
xdotool click 1
xdotool key ctrl+q
xd_expect_exit 0
cmp -s "$work/ODD.KPX" "$samples/ODD.KPX" || xd_fail "ODD.KPX changed"
rm -rf "$XD_ARTEFACTS"
echo "TuneKPX on Wayland: started, opened, saved and quit with status 0"
