#!/usr/bin/env bash
# TuneKPX and kpx side by side on one record, the real programs: TuneKPX
# on a private virtual X server with a private accessibility bus, kpx from
# the shell.  A box of TuneKPX is set through AT-SPI (as a screen reader's
# "set text" does), kpx sets another field of the file, and TuneKPX's Save
# asks first: Cancel leaves kpx's change, Save Anyway writes the text set.
#
#   two_writers_test.sh TUNEKPX KPX RECORD CLOSE_WINDOW PYTHON3
#
# Each step waits for the state it needs (a window, the bytes of a file),
# never for a time.  Artefacts stay in the work folder named at the start
# when the test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${KPX_PRIVATE_SESSION_BUS:-}" ]; then
  exec env KPX_PRIVATE_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi

program=$1
kpx=$2
record=$3
close_window=$4
python=$5

work=$(mktemp -d "${TMPDIR:-/tmp}/tunekpx-writers.XXXXXX")
XD_ARTEFACTS=$work
source "$here/xdrive.sh"
echo "work folder: $work"

xd_private_environment
xd_start_server

xd_step "start the accessibility bus"
xd_start_accessibility_bus

xd_step "start TuneKPX with the record open"
file=$work/SHOP.KPX
cp "$record" "$file"
xd_start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$file"
main=$(xd_wait_window "TuneKPX - $file")

xd_step "set the rapid threshold through AT-SPI"
"$python" "$here/set_box_text.py" "Rapid Threshold Distance (in.)" 7.25 ||
  xd_fail "the box did not take the text"

xd_step "kpx sets another field of the file"
"$kpx" set "$file" EndOfFile M02
cp "$file" "$work/kpx-saved.KPX"

xd_step "Save asks; Cancel leaves kpx's change"
xd_key "$main" ctrl+s
question=$(xd_wait_window "Warning")
xd_screenshot question
xd_key "$question" Escape
xd_wait_gone "$question"
xd_expect_bytes "$file" "$work/kpx-saved.KPX"

xd_step "Save asks again; Save Anyway writes the text set through AT-SPI"
xd_key "$main" ctrl+s
question=$(xd_wait_window "Warning")
xd_key "$question" alt+s
xd_wait_gone "$question"
saved_value() { [ "$("$kpx" get "$file" RapidThreshold)" = 7.25 ]; }
xd_until saved_value || xd_fail "RapidThreshold is $("$kpx" get "$file" RapidThreshold), not 7.25"
[ "$("$kpx" get "$file" EndOfFile)" = M30 ] || xd_fail "EndOfFile is not the document's M30"

xd_step "close the window: nothing is left unsaved"
"$close_window" "$main"
xd_expect_exit 0

rm -rf "$work"
echo "both writers done"
