#!/usr/bin/env bash
# scripts/run.sh as a developer meets it, in a real 80 x 25 terminal (a
# private tmux server) on the release build: before the editors start it
# says where the scratch copies go and until when it runs; when tune-kpx has
# been quit and (with a display, a private Xvfb) the TuneKPX window closed,
# it says so, every scratch folder it made is gone, and every line it wrote
# fits 80 columns.
#
#   run_test.sh CLOSE_WINDOW
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
close_window=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/kpx-run-test.XXXXXX")
XD_ARTEFACTS=$work
source "$root/win/tests/desktop/xdrive.sh"
XD_ROOT=  # no server yet
socket="kpx-run-test-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
stop() {
  tmux_ kill-server 2>/dev/null || true
  # The server leaves its socket behind, where tmux puts the sockets of -L.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  xd_stop_server
}
trap stop EXIT
unset TMUX

# Starts run.sh in the terminal with the scratch folders made under
# $work/tmp; its exit status lands in $work/status.
start_run() {
  rm -rf "$work/tmp" "$work/status"
  mkdir "$work/tmp"
  tmux_ new-session -d -s T -x 80 -y 25 \
    "env $1 KPX_NO_BUILD=1 TMPDIR='$work/tmp' QT_QPA_PLATFORMTHEME= \
       sh -c '\"$root/scripts/run.sh\"; echo \$? >\"$work/status\"; sleep 60'"
}
# The terminal as shown, with its history, lines joined where they wrapped;
# with "-a", the normal screen kept while tune-kpx shows its own.
shown() { tmux_ capture-pane -p -J -t T -S - "$@" 2>/dev/null; }
shows() { shown | grep -qF -- "$1"; }
wait_shown() {
  xd_until shows "$1" || xd_fail "never showed '$1':$(printf '\n%s' "$(shown)")"
}
ended() { [ -s "$work/status" ]; }
# The line after LINE names a folder in the scratch area.
names_scratch_after() {
  grep -A1 -xF "$1" | grep -q "^  $work/tmp/kpx-run\."
}

# While tune-kpx runs: said already, on the normal screen, where the
# copies go and until when this runs.
expect_said_first() {
  wait_shown "Read a KPX File"
  shown -a | names_scratch_after "Scratch copies of the sample records go to" ||
    xd_fail "does not say first where the copies go: $(shown -a)"
  shown -a | grep -qxF "This runs until $1 closed, then removes them." ||
    xd_fail "does not say first until when it runs: $(shown -a)"
}

# The end of every run: status 0, the folder removed and named, each line
# within 80 columns, nothing left in the scratch area.
expect_clean_end() {
  xd_until ended || xd_fail "run.sh never ended: $(shown)"
  [ "$(cat "$work/status")" = 0 ] ||
    xd_fail "run.sh ended with status $(cat "$work/status")"
  shown | names_scratch_after "Removed the scratch folder:" ||
    xd_fail "does not name the folder it removed: $(shown)"
  # Widths as run.sh shows them under TMPDIR=/tmp: the scratch area here
  # lies below the test's own TMPDIR, as long as whoever runs the test likes.
  local long line
  long=$(shown | while IFS= read -r line; do
    line=${line//"$work/tmp"/\/tmp}
    [ ${#line} -le 80 ] || echo "$line"
  done)
  [ -z "$long" ] || xd_fail "lines wider than 80 columns: $long"
  [ -z "$(ls -A "$work/tmp")" ] || xd_fail "left behind: $(ls -A "$work/tmp")"
  tmux_ kill-server
}

xd_step "no display: tune-kpx alone, the scratch folder gone after Quit"
start_run "-u DISPLAY -u WAYLAND_DISPLAY"
expect_said_first "tune-kpx is"
tmux_ send-keys -t T q
wait_shown "tune-kpx is closed."
expect_clean_end

xd_step "a display: both editors, the folder gone once the window is closed"
xd_start_server
trap stop EXIT  # the server's own trap replaced ours
start_run "DISPLAY=$DISPLAY QT_QPA_PLATFORM=xcb"
expect_said_first "TuneKPX and tune-kpx are"
# The window of the scratch copy; its title names the copy's whole path.
desktop_window() {
  xdotool search --onlyvisible --name "^TuneKPX - $work/tmp/.*/SHOP\.KPX\$" \
    2>/dev/null
}
xd_until desktop_window >/dev/null ||
  xd_fail "no TuneKPX window on the scratch copy"
main=$(desktop_window)
tmux_ send-keys -t T q
wait_shown "Waiting for the TuneKPX window to be closed."
[ -n "$(ls -A "$work/tmp")" ] || xd_fail "the copies went before TuneKPX closed"
"$close_window" "$main"
wait_shown "TuneKPX and tune-kpx are closed."
expect_clean_end

rm -rf "$work"
echo "run.sh checks passed"
