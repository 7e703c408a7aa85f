# Driving a real Qt program on a virtual X server without a window manager,
# as an operator does: windows found by title, keys, typing, clicks and
# menus.  Source it from a bash script and call xd_start_server first.
# Every step waits for what it needs (a window, the keyboard focus, a file,
# a title) and fails the script after $XD_TIMEOUT seconds; nothing relies
# on a pause.
#
# Without a window manager Qt takes keys only in a window it counts as
# active.  Giving the window the X input focus (xdotool windowfocus) and
# waiting until the server reports it (xdotool getwindowfocus) is enough:
# the focus-in event reaches Qt before any key sent after it.  A dialog
# gets the focus by itself when it opens, but after it closes the focus
# stays on the root window, so every step that sends keys or clicks
# activates its window first.
#
# Set before use: XD_ARTEFACTS (folder for the program's output and
# screenshots).  Optional: XD_TIMEOUT (seconds, default 30), XD_TYPE_DELAY
# (milliseconds between typed characters, default 1), and
# XD_SCREEN (the screen size, default 1024x768) and
# XD_EXPLAIN_DIFFERENCE, an array holding a command that explains how two
# files differ (called with both files when a byte comparison fails).

XD_TIMEOUT=${XD_TIMEOUT:-30}
[ -n "${XD_EXPLAIN_DIFFERENCE+set}" ] || XD_EXPLAIN_DIFFERENCE=(cmp -l)
XD_PID=
XD_STEP="start"

# Gives the program under test its own settings folders in $XD_ARTEFACTS
# (Qt's dialogs write there; never the user's) and the X platform without a
# desktop theme.  Under AddressSanitizer: libxkbcommon-x11 copies the names
# in X replies with strndup and a length, as it may, but they carry no NUL,
# which the strict string checks of our own tests refuse.
xd_private_environment() {
  export HOME="$XD_ARTEFACTS/home" XDG_CONFIG_HOME="$XD_ARTEFACTS/config"
  export XDG_RUNTIME_DIR="$XD_ARTEFACTS/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=
  # The AT-SPI clients import a module beside them: no byte code is left in
  # the source tree.
  export PYTHONDONTWRITEBYTECODE=1
  [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
}

# Starts a private Xvfb and points DISPLAY at it.  The server picks a free
# display number itself (-displayfd), so tests running side by side never
# race for one; it takes no network connections and ends with the script.
# It never resets: by default an X server resets when its last client
# leaves, and a program started while it does so finds no display.
xd_start_server() {
  local fd_file="$XD_ARTEFACTS/display"
  : >"$fd_file"
  Xvfb -displayfd 3 -screen 0 "${XD_SCREEN:-1024x768}x24" -nolisten tcp -noreset 3>"$fd_file" \
    >>"$XD_ARTEFACTS/server.log" 2>&1 &
  XD_SERVER_PID=$!
  trap 'xd_stop_server' EXIT
  xd_until xd_display_known "$fd_file" || xd_fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$fd_file")"
  XD_ROOT=$(xdotool search --maxdepth 0 --name '')
}

xd_display_known() {
  grep -q '^[0-9]' "$1"
}

# Clean-up only: run from EXIT traps under set -e, where a kill that finds
# its process already gone would otherwise turn a passed test into a failure.
xd_stop_server() {
  if [ -n "$XD_PID" ] && kill -0 "$XD_PID" 2>/dev/null; then kill "$XD_PID" 2>/dev/null || true; fi
  if [ -n "${XD_SERVER_PID:-}" ]; then kill "$XD_SERVER_PID" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}

# Starts this session's accessibility bus and waits until its registry,
# which every client registers with, answers: Qt looks for the bus when it
# starts and puts nothing on it when there is none, and the registry starts
# on the first call, so a client that came early under load found no reply.
# The wait asks whether the launcher started here owns the bus's name, as a
# call to the name itself would have the session bus start a launcher of
# its own, with the environment the session began with: the shared runtime
# folder and no display, where every test's such bus has one socket path.
# Needs a session bus (dbus-run-session) and xd_start_server first.
xd_start_accessibility_bus() {
  dbus-update-activation-environment XDG_RUNTIME_DIR DISPLAY HOME XDG_CONFIG_HOME ||
    xd_fail "the session bus did not take the test's environment"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$XD_ARTEFACTS/bus.log" 2>&1 &
  XD_BUS_PID=$!
  trap 'kill "$XD_BUS_PID" 2>/dev/null || true; xd_stop_server' EXIT
  xd_until xd_accessibility_bus_owned || xd_fail "the accessibility bus did not start"
  local address
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
  case $address in
    "unix:path=$XDG_RUNTIME_DIR/"*) ;;
    *) xd_fail "the accessibility bus is not this test's own: $address" ;;
  esac
  xd_until xd_accessibility_registry_up "$address" ||
    xd_fail "the accessibility registry did not start"
}

xd_accessibility_bus_owned() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}

xd_accessibility_registry_up() {
  dbus-send --bus="$1" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}

# Records what the script is doing, for the failure message.
xd_step() {
  XD_STEP="$*"
  echo "-- $XD_STEP"
}

xd_fail() {
  echo "FAILED at step '$XD_STEP': $*" >&2
  import -window root "$XD_ARTEFACTS/failure.png" 2>/dev/null &&
    echo "screen at failure: $XD_ARTEFACTS/failure.png" >&2
  echo "visible windows:" >&2
  xd_visible_windows >&2
  if [ -n "$XD_PID" ] && kill -0 "$XD_PID" 2>/dev/null; then kill "$XD_PID"; fi
  [ -s "$XD_ARTEFACTS/program.log" ] && { echo "program output:" >&2; cat "$XD_ARTEFACTS/program.log" >&2; }
  exit 1
}

# Repeats a command until it succeeds or the time is up.
xd_until() {
  local deadline=$((SECONDS + XD_TIMEOUT))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# Starts the program in the background; its output goes to program.log.
xd_start() {
  "$@" >>"$XD_ARTEFACTS/program.log" 2>&1 &
  XD_PID=$!
}

# Waits for the program to end and checks its exit status.
xd_expect_exit() {
  local expected=$1 status=0
  xd_until xd_program_ended || xd_fail "the program is still running"
  wait "$XD_PID" || status=$?
  XD_PID=
  [ "$status" -eq "$expected" ] || xd_fail "exit status $status, expected $expected"
}

xd_program_ended() {
  ! kill -0 "$XD_PID" 2>/dev/null || [ "$(ps -o stat= -p "$XD_PID")" = "Z" ]
}

# The ids of the shown windows (the root window aside), sorted.
xd_window_ids() {
  { xdotool search --onlyvisible --name '' 2>/dev/null || true; } | { grep -vx "$XD_ROOT" || true; } | sort
}

# "id title" of every shown window.
xd_visible_windows() {
  local id
  for id in $(xd_window_ids); do
    echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# The visible window whose whole title is TITLE.
xd_find_window() {
  xd_visible_windows | awk -v t="$1" '{ id = $1; sub(/^[0-9]+ /, "") } $0 == t { print id; exit }' |
    grep .
}

# Waits for a visible window titled TITLE and prints its id.
xd_wait_window() {
  local id
  xd_until xd_find_window "$1" >/dev/null || xd_fail "no window titled '$1'"
  id=$(xd_find_window "$1")
  echo "$id"
}

xd_window_gone() {
  ! xd_window_ids | grep -qx "$1"
}

# Waits until the window with id WID is no longer shown.
xd_wait_gone() {
  xd_until xd_window_gone "$1" || xd_fail "window $1 is still open"
}

# Fails unless exactly the windows WID... are shown (none without arguments).
xd_expect_windows() {
  local shown wanted
  shown=$(xd_window_ids)
  wanted=$(printf '%s\n' "$@" | { grep . || true; } | sort)
  [ "$shown" = "$wanted" ] || xd_fail "windows shown: $(xd_visible_windows | tr '\n' ';')"
}

xd_has_focus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Makes WID the active window, so Qt takes keys in it.
xd_activate() {
  xd_has_focus "$1" && return 0
  xdotool windowfocus "$1" 2>/dev/null
  xd_until xd_has_focus "$1" || xd_fail "window $1 does not take the focus"
}

# Sends keys (xdotool key names, e.g. ctrl+s Escape alt+n) to WID.
xd_key() {
  local id=$1
  shift
  xd_activate "$id"
  xdotool key "$@"
}

# Types a text into the focused control of WID.
xd_type() {
  xd_activate "$1"
  xdotool type --delay "${XD_TYPE_DELAY:-1}" -- "$2"
}

# Learns what the platform counts as a double click, from a program that
# asks Qt on this display and prints "INTERVAL DISTANCE" (milliseconds,
# pixels).  Call it after xd_start_server and before the first xd_click.
xd_learn_double_click() {
  read -r XD_DOUBLE_CLICK_INTERVAL XD_DOUBLE_CLICK_DISTANCE < <(QT_QPA_PLATFORM=xcb "$1") || true
  [[ "${XD_DOUBLE_CLICK_INTERVAL:-}:${XD_DOUBLE_CLICK_DISTANCE:-}" =~ ^[0-9]+:[0-9]+$ ]] ||
    xd_fail "$1 did not tell the double-click limits"
}

XD_LAST_CLICK=
xd_now_ms() {
  local microseconds=${EPOCHREALTIME//[!0-9]/}
  echo $((10#$microseconds / 1000))
}

# The pointer's place on the screen: "X Y".
xd_pointer() {
  xdotool getmouselocation --shell | awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }'
}

# Qt takes a press that comes within the double-click interval of the last
# one, the pointer not having left the double-click distance of it in
# between, as the second half of a double click, which most controls take
# for no click at all (a tab bar changes page on a press only).  So a click
# near the last one waits until the interval has run out; a click elsewhere
# goes at once (the pointer's move there ends any double click).
xd_wait_out_double_click() {
  [ -n "$XD_LAST_CLICK" ] || return 0
  local last_x last_y last_ms x y rest
  read -r last_x last_y last_ms <<<"$XD_LAST_CLICK"
  read -r x y < <(xd_pointer)
  [ $((x > last_x ? x - last_x : last_x - x)) -le "$XD_DOUBLE_CLICK_DISTANCE" ] || return 0
  [ $((y > last_y ? y - last_y : last_y - y)) -le "$XD_DOUBLE_CLICK_DISTANCE" ] || return 0
  rest=$((last_ms + XD_DOUBLE_CLICK_INTERVAL - $(xd_now_ms)))
  [ "$rest" -le 0 ] || sleep "$(printf '%d.%03d' $((rest / 1000)) $((rest % 1000)))"
}

# Clicks at X,Y inside WID (window coordinates) with the left button and
# makes the window active: always a single click (see above).  Qt asks for
# the focus on a click only when it does not count the window as active
# already, which after a dialog has closed it may do while the focus is
# elsewhere; so the focus is given too.
xd_click() {
  [ -n "${XD_DOUBLE_CLICK_INTERVAL:-}" ] || xd_fail "xd_click before xd_learn_double_click"
  xdotool mousemove --window "$1" "$2" "$3"
  xd_wait_out_double_click
  xdotool click 1
  # Taken after the press has gone out, so no later press counts from
  # earlier than the one the program saw.
  XD_LAST_CLICK="$(xd_pointer) $(xd_now_ms)"
  xd_activate "$1"
}

# A tab bar draws the tab in front higher than the others.  Prints which
# of the columns X... of WID has the highest edge below row Y (window
# coordinates), an edge being the first row down from Y whose colour is
# not that of row Y; nothing when no one column is highest.
xd_raised_column() {
  local id=$1 y=$2 x tops=()
  shift 2
  import -window "$id" "$XD_ARTEFACTS/raised.png" || xd_fail "cannot capture window $id"
  for x in "$@"; do
    tops+=("$x $(convert "$XD_ARTEFACTS/raised.png" -crop "1x64+$x+$y" +repage txt:- |
      awk 'NR == 2 { above = $NF } NR > 2 && $NF != above { print NR - 2; exit }')")
  done
  printf '%s\n' "${tops[@]}" | awk 'NF == 2' | sort -n -k2,2 |
    awk 'NR == 1 { x = $1; top = $2 } NR == 2 && $2 == top { x = "" } END { if (x != "") print x }'
}

# Opens a menu of WID by its accelerator letter and picks an item by its
# letter, e.g. `xd_menu "$main" f o` for File > Open...  Waits for the menu
# to open and to close again.
xd_menu() {
  local id=$1 menu=$2 item=$3 popup before
  before=$(xd_window_ids)
  xd_key "$id" "alt+$menu"
  xd_until xd_new_window "$before" >/dev/null || xd_fail "menu '$menu' did not open"
  popup=$(xd_new_window "$before")
  xdotool key "$item"
  xd_wait_gone "$popup"
}

# A shown window that is not in the list BEFORE.
xd_new_window() {
  comm -13 <(echo "$1") <(xd_window_ids) | awk "NR == 1" | grep .
}

xd_title_is() {
  [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]
}

# Waits until WID's title is TITLE.
xd_wait_title() {
  xd_until xd_title_is "$1" "$2" ||
    xd_fail "title of window $1 is '$(xdotool getwindowname "$1")', expected '$2'"
}

xd_same_bytes() {
  [ -f "$1" ] && cmp -s "$1" "$2"
}

xd_explain_difference() {
  [ -f "$1" ] || return 0
  echo "how $1 (first) and $2 differ:" >&2
  "${XD_EXPLAIN_DIFFERENCE[@]}" "$1" "$2" >&2 || true
}

# Waits until FILE holds exactly the bytes of EXPECTED.
xd_wait_bytes() {
  xd_until xd_same_bytes "$1" "$2" || {
    xd_explain_difference "$1" "$2"
    xd_fail "$1 does not hold the bytes of $2"
  }
}

# Fails unless FILE holds exactly the bytes of EXPECTED now.
xd_expect_bytes() {
  xd_same_bytes "$1" "$2" || {
    xd_explain_difference "$1" "$2"
    xd_fail "$1 does not hold the bytes of $2"
  }
}

# The edit boxes and other white areas shown in WID, one "x y width height"
# a line in window coordinates, top to bottom, then left to right.  Sizes
# include the box's frame.
xd_white_areas() {
  import -window "$1" "$XD_ARTEFACTS/areas.png" || xd_fail "cannot capture window $1"
  convert "$XD_ARTEFACTS/areas.png" -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 4 null: |
    awk '$NF ~ /255,255,255|white/ {
           split($2, g, /[x+]/); print g[3] - 1, g[4] - 1, g[1] + 2, g[2] + 2 }' |
    sort -n -k2,2 -k1,1
}

# The white areas of WID within a size range: `xd_areas_sized WID 70 76 18 24`
# gives the 73-pixel edit boxes, `xd_areas_sized WID 10 14 10 14` the
# indicators of the radio buttons (a selected one has a dark dot, which
# leaves its white ring the same size).
xd_areas_sized() {
  xd_white_areas "$1" |
    awk -v w0="$2" -v w1="$3" -v h0="$4" -v h1="$5" '$3 >= w0 && $3 <= w1 && $4 >= h0 && $4 <= h1'
}

# Saves a screenshot of the whole screen as NAME.png among the artefacts.
xd_screenshot() {
  import -window root "$XD_ARTEFACTS/$1.png"
}
