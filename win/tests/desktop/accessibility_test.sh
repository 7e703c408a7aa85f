#!/usr/bin/env bash
# TuneKPX as a screen reader meets it: the real program on a private virtual
# X server and a private accessibility bus, read by an AT-SPI client.
#
#   accessibility_test.sh TUNEKPX RECORD CLOSE_WINDOW PYTHON3
#
# The script runs itself again inside a private session bus
# (dbus-run-session), starts the accessibility bus there, then TuneKPX with
# RECORD open and its accessibility bridge on, and hands over to
# accessible_names.py (run by PYTHON3, Debian's own, which has pyatspi).
# Then the window is closed as a window manager's close button does, and the
# program must end with status 0.  Last the same with ODD.KPX and its
# Differences window open (File > Compare With Saved), read by
# differences_read.py: the count and the row that has the focus.  Artefacts stay in the work folder named
# at the start when the test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${KPX_PRIVATE_SESSION_BUS:-}" ]; then
  exec env KPX_PRIVATE_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi

program=$1
record=$2
# What a screen reader must hear first in the Differences window against
# ODD.KPX's own file: the count, then the first row whole.
odd_count="4 differences: 0 edited, 4 by Save."
odd_first_row="Numeric Format, Use Implied Decimals, This record No, ODD.KPX (saved) No (stored 2), Change Save"

close_window=$3
python=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/tunekpx-a11y.XXXXXX")
XD_ARTEFACTS=$work
source "$here/xdrive.sh"
echo "work folder: $work"

xd_private_environment

xd_start_server

xd_step "start the accessibility bus"
xd_start_accessibility_bus

xd_step "start TuneKPX with the record open"
cp "$record" "$work/SHOP.KPX"
xd_start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$work/SHOP.KPX"
main=$(xd_wait_window "TuneKPX - $work/SHOP.KPX")

xd_step "read the window on the accessibility bus"
"$python" "$here/accessible_names.py" | tee "$work/names.txt" ||
  xd_fail "the accessibility client found faults (above)"

xd_step "close the window"
"$close_window" "$main"
xd_expect_exit 0

# ODD.KPX holds values Save would change although nobody touched them, so
# File > Compare With Saved lists them at once.
xd_step "start TuneKPX on ODD.KPX and open File > Compare With Saved"
cp "$(dirname "$record")/ODD.KPX" "$work/ODD.KPX"
xd_start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$work/ODD.KPX"
main=$(xd_wait_window "TuneKPX - $work/ODD.KPX")
xd_menu "$main" f v
xd_wait_window "Differences" >/dev/null

xd_step "read the Differences window on the accessibility bus"
"$python" "$here/differences_read.py" "$odd_count" "$odd_first_row" ||
  xd_fail "the accessibility client found faults (above)"

xd_step "close the window"
"$close_window" "$main"
xd_expect_exit 0

rm -rf "$work"
echo "every name read"
