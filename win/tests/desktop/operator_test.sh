#!/usr/bin/env bash
# TuneKPX as an operator uses it, on a private virtual X server: the real
# program with its real file dialogs and message boxes, driven by keys and
# clicks, checked by window titles, saved bytes and its exit status.
#
#   operator_test.sh TUNEKPX START_RECORD KPX CLOSE_WINDOW DOUBLE_CLICK_LIMITS
#
# Each run is a list of steps; a step is a function that drives the window
# and then checks what the operator would see or find on disk.  To add one:
#   1. Write a function `step_...` below.  Use the xd_* helpers of
#      xdrive.sh (xd_menu "$main" a c for Add > Cut Process, xd_click,
#      xd_key, xd_type, xd_wait_window "Title", xd_wait_gone, xd_white_areas
#      to find boxes and radio buttons on screen), never a bare sleep; a
#      page is brought to the front with show_page, which waits for it.
#   2. For a saved file, build the expected bytes: `expect NAME BASE
#      FIELD=VALUE...` makes $expected/NAME.KPX from the expected record BASE
#      (start is the record the runs open) with `kpx set`, fields named as in
#      record/field_table.h; compare with xd_wait_bytes (a save) or
#      xd_expect_bytes (a file left alone).  A mismatch is shown by kpx diff.
#   3. Call the step from a run at the point where its state is given (for
#      example after step_open_start_record, with the document unchanged).
# Artefacts (program output, screenshots, the failure screen) stay in the
# work folder named at the start when the test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
start_record=$2
kpx=$3
close_window=$4
double_click_limits=$5

work=$(mktemp -d "${TMPDIR:-/tmp}/tunekpx-e2e.XXXXXX")
XD_ARTEFACTS=$work
source "$here/xdrive.sh"
XD_EXPLAIN_DIFFERENCE=("$kpx" diff)
echo "work folder: $work"

xd_private_environment

records="$work/records" expected="$work/expected"
mkdir -p "$records" "$expected"

caption_of() {
  echo "TuneKPX - $1"
}

# Makes $expected/NAME.KPX from the expected record BASE with fields
# changed, each given as FIELD=VALUE (FIELD as kpx names it, an array
# element with its indices: CutSeqCodes[0][2][1]=M07).
expect() {
  local name=$1 base=$2 assignment pairs=()
  shift 2
  for assignment in "$@"; do pairs+=("${assignment%%=*}" "${assignment#*=}"); done
  cp "$expected/$base.KPX" "$expected/$name.KPX"
  "$kpx" set "$expected/$name.KPX" "${pairs[@]}" >/dev/null
}

main=
start_program() {
  xd_step "start TuneKPX"
  xd_start "$program"
  main=$(xd_wait_window "$(caption_of '<untitled>')")
}

# Types a path into a file dialog's name box and accepts it with Return.
# The box lists completions of existing names, which Qt fills from a
# background scan of the folder; a path to an existing file is accepted
# once that list is shown, so Return goes to a settled dialog.  Name new
# files so that no existing name starts with theirs.
answer_file_dialog() {
  local dialog=$1 path=$2 before
  # A pointer left over the completion list would select the line under it,
  # and Return would then take that line instead of accepting the dialog.
  xdotool mousemove 0 0
  before=$(xd_window_ids)
  xd_type "$dialog" "$path"
  if [ -e "$path" ]; then
    xd_until xd_new_window "$before" >/dev/null || xd_fail "no completion list for $path"
  fi
  xd_key "$dialog" Return
  xd_wait_gone "$dialog"
}

# File > Open... with the path typed into the dialog.
open_through_dialog() {
  local dialog
  dialog=$(xd_wait_window "Open")
  answer_file_dialog "$dialog" "$1"
}

# Waits for the unsaved-changes prompt and answers it with KEY
# (alt+y Yes, alt+n No, Escape Cancel).
answer_prompt() {
  local prompt
  prompt=$(xd_wait_window "Warning")
  xd_key "$prompt" "$1"
  xd_wait_gone "$prompt"
}

# The rapid threshold box, found on screen among the page's boxes (white
# areas of an edit box's size): the first one below the controller name.
rapid_threshold_box() {
  xd_areas_sized "$main" 70 76 18 24 | awk "NR == 1" | grep .
}

# Replaces the rapid threshold as the operator does: a click into the box,
# select all, type.  The boxes turn white once a record is shown, which
# comes after the title names it.
retype_rapid_threshold() {
  local box x y
  xd_until rapid_threshold_box >/dev/null || xd_fail "no rapid threshold box on screen"
  box=$(rapid_threshold_box)
  read -r x y _ _ <<<"$box"
  xd_click "$main" $((x + 10)) $((y + 8))
  xd_key "$main" ctrl+a
  xd_type "$main" "$1"
}

# ---- Steps ----

step_open_start_record() {
  xd_step "File > Open the start record"
  cp "$expected/start.KPX" "$records/shop.KPX"
  xd_menu "$main" f o
  open_through_dialog "$records/shop.KPX"
  xd_wait_title "$main" "$(caption_of "$records/shop.KPX")"
  xd_expect_windows "$main"
  xd_expect_bytes "$records/shop.KPX" "$expected/start.KPX"
}

step_edit_and_save() {
  xd_step "edit the rapid threshold, File > Save"
  expect saved start RapidThreshold=7.25
  retype_rapid_threshold 7.25
  xd_menu "$main" f s
  xd_wait_bytes "$records/shop.KPX" "$expected/saved.KPX"
  xd_expect_windows "$main"
}

step_save_as() {
  xd_step "edit, File > Save As a new name"
  expect renamed saved RapidThreshold=8.5
  retype_rapid_threshold 8.5
  xd_menu "$main" f a
  answer_file_dialog "$(xd_wait_window "Save As")" "$records/renamed.KPX"
  xd_wait_bytes "$records/renamed.KPX" "$expected/renamed.KPX"
  xd_wait_title "$main" "$(caption_of "$records/renamed.KPX")"
  xd_expect_bytes "$records/shop.KPX" "$expected/saved.KPX"
  xd_expect_windows "$main"
}

step_cancel_in_prompt() {
  xd_step "edit, File > Open, Cancel in the prompt"
  retype_rapid_threshold 9.75
  xd_menu "$main" f o
  answer_prompt Escape
  xd_expect_windows "$main"
  xd_expect_bytes "$records/renamed.KPX" "$expected/renamed.KPX"
  xd_wait_title "$main" "$(caption_of "$records/renamed.KPX")"
}

step_no_in_prompt_then_short_file() {
  xd_step "File > Open, No in the prompt, a short file"
  head -c 100 "$expected/start.KPX" >"$records/short.KPX"
  xd_menu "$main" f o
  answer_prompt alt+n
  open_through_dialog "$records/short.KPX"
  local box
  box=$(xd_wait_window "TuneKPX")
  xd_key "$box" Return
  xd_wait_gone "$box"
  xd_expect_windows "$main"
  xd_wait_title "$main" "$(caption_of "$records/renamed.KPX")"
  xd_expect_bytes "$records/renamed.KPX" "$expected/renamed.KPX"
  xd_expect_bytes "$records/short.KPX" <(head -c 100 "$expected/start.KPX")
}

# The document is still modified: Yes saves it before the Open goes on.
step_yes_in_prompt() {
  xd_step "File > Open, Yes in the prompt"
  expect renamed-again renamed RapidThreshold=9.75
  xd_menu "$main" f o
  answer_prompt alt+y
  xd_wait_bytes "$records/renamed.KPX" "$expected/renamed-again.KPX"
  open_through_dialog "$records/shop.KPX"
  xd_wait_title "$main" "$(caption_of "$records/shop.KPX")"
  xd_expect_windows "$main"
}

step_exit_with_no() {
  xd_step "edit, File > Exit, No in the prompt"
  retype_rapid_threshold 1.5
  xd_menu "$main" f x
  answer_prompt alt+n
  xd_expect_exit 0
  xd_expect_windows
  xd_expect_bytes "$records/shop.KPX" "$expected/saved.KPX"
}

step_exit_with_yes() {
  xd_step "edit, File > Exit, Yes in the prompt"
  expect exit-saved saved RapidThreshold=2.5
  retype_rapid_threshold 2.5
  xd_menu "$main" f x
  answer_prompt alt+y
  xd_expect_exit 0
  xd_expect_windows
  xd_expect_bytes "$records/shop.KPX" "$expected/exit-saved.KPX"
}

# A desktop shell on X11 matches the window to its menu entry and icon by
# the window's class, which must be what the entry names.
step_window_class_is_the_desktop_entrys() {
  xd_step "the window class is the desktop entry's StartupWMClass"
  local entry class shown
  entry="$here/../../../packaging/tunekpx.desktop"
  class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$class" ] || xd_fail "$entry names no StartupWMClass"
  # WM_CLASS(STRING) = "instance", "class"
  shown=$(xprop -id "$main" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
  [ "$shown" = "$class" ] || xd_fail "the main window's class is '$shown', not '$class'"
}

step_exit_unchanged() {
  xd_step "File > Exit with nothing changed"
  xd_menu "$main" f x
  xd_expect_exit 0
  xd_expect_windows
}

# The close button of the window's frame, as the window manager passes it on.
press_close_button() {
  "$close_window" "$main"
}

step_close_button_unchanged() {
  xd_step "the close button with nothing changed"
  press_close_button
  xd_expect_exit 0
  xd_expect_windows
}

step_close_button_cancel_then_yes() {
  xd_step "edit, the close button: Cancel in the prompt, then again and Yes"
  expect close-saved start RapidThreshold=3.5
  retype_rapid_threshold 3.5
  press_close_button
  answer_prompt Escape
  xd_expect_windows "$main"
  xd_expect_bytes "$records/shop.KPX" "$expected/start.KPX"
  press_close_button
  answer_prompt alt+y
  xd_expect_exit 0
  xd_expect_windows
  xd_expect_bytes "$records/shop.KPX" "$expected/close-saved.KPX"
}

step_close_button_no() {
  xd_step "edit, the close button, No in the prompt"
  retype_rapid_threshold 4.5
  press_close_button
  answer_prompt alt+n
  xd_expect_exit 0
  xd_expect_windows
  xd_expect_bytes "$records/shop.KPX" "$expected/start.KPX"
}

# The page tabs by where their captions sit on the tab bar (window
# coordinates: below the menu and the tool bar), and a row above the tabs.
declare -A tab_x=([numeric-format]=50 [cut-scribe]=154 [point-process]=270 [misc-settings]=380)
tab_y=62 above_tabs=40

page_in_front() {
  [ "$(xd_raised_column "$main" "$above_tabs" "${tab_x[@]}")" = "${tab_x[$1]}" ]
}

# Clicks the tab of PAGE (a key of tab_x) and waits until its page is in front.
show_page() {
  xd_click "$main" "${tab_x[$1]}" "$tab_y"
  xd_until page_in_front "$1" || xd_fail "the $1 page is not in front after a click on its tab"
}

# The 90-pixel code boxes of the Misc. Settings page, top to bottom, then
# left to right: the first is "Start of File".
misc_code_boxes() {
  xd_areas_sized "$main" 87 93 18 24
}

step_edit_misc_settings() {
  xd_step "Misc. Settings: type a start-of-file code, click an option, File > Save"
  expect misc saved StartOfFile=%O77 XYAlwaysOnArcs=1
  show_page misc-settings
  local box x y
  box=$(misc_code_boxes | awk "NR == 1")
  [ -n "$box" ] || xd_fail "no code box on the Misc. Settings page"
  read -r x y _ _ <<<"$box"
  xd_click "$main" $((x + 10)) $((y + 8))
  xd_key "$main" ctrl+a
  xd_type "$main" "%O77"
  # The round marks of the first row of groups: "No" and "Yes" of "X & Y
  # Values Always Reqd. on Arcs.", then those of the group beside it.
  local yes
  yes=$(xd_areas_sized "$main" 10 14 10 14 | awk "NR == 2")
  [ -n "$yes" ] || xd_fail "no option marks on the Misc. Settings page"
  read -r x y _ _ <<<"$yes"
  xd_click "$main" $((x + 5)) $((y + 5))
  xd_menu "$main" f s
  xd_wait_bytes "$records/shop.KPX" "$expected/misc.KPX"
  xd_expect_windows "$main"
}

pdf_pages() {
  pdfinfo "$1" 2>/dev/null | awk '$1 == "Pages:" { print $2 }'
}

# One page holding one picture the size of the window's client area.
expect_window_picture() {
  [ "$(pdf_pages "$1")" = 1 ] || xd_fail "$1 does not hold one page"
  pdfimages -list "$1" | awk 'NR > 2 { n++; size = $4 "x" $5 } END { exit !(n == 1 && size == "654x499") }' ||
    xd_fail "$1 does not hold one 654 x 499 picture: $(pdfimages -list "$1" | tail -n +3)"
}

four_pdfs_written() {
  local job
  for job in 1 2 3 4; do [ -n "$(pdf_pages "$HOME/print-$job.pdf")" ] || return 1; done
}

# The print dialog as Qt shows it with no printer installed: printing to
# a PDF file in the home folder; Return presses Print.
step_print_pages() {
  xd_step "File > Print, Print in the dialog: four one-page PDFs"
  xd_menu "$main" f p
  local dialog
  dialog=$(xd_wait_window "Print")
  xd_key "$dialog" Return
  xd_wait_gone "$dialog"
  xd_until four_pdfs_written || xd_fail "the four print jobs did not arrive in $HOME"
  local job
  for job in 1 2 3 4; do expect_window_picture "$HOME/print-$job.pdf"; done
  [ ! -e "$HOME/print-5.pdf" ] || xd_fail "a fifth print job"
  close_printed_to_files_box
  xd_expect_windows "$main"
}

# The box that says where the pages went, closed with Return.
close_printed_to_files_box() {
  local box
  box=$(xd_wait_window "TuneKPX")
  xd_key "$box" Return
  xd_wait_gone "$box"
}

# Printing again to the same name: one question names the files the jobs
# would replace (the chosen name itself, which no job writes, is not asked
# about, though it exists); No prints nothing, Yes prints all four.
step_print_over_existing_files() {
  xd_step "File > Print over the files of the last print: No, then Yes"
  touch "$HOME/print.pdf"
  rm "$HOME/print-3.pdf"
  local answer dialog
  for answer in alt+n alt+y; do
    xd_menu "$main" f p
    dialog=$(xd_wait_window "Print")
    xd_key "$dialog" Return
    xd_wait_gone "$dialog"
    answer_prompt "$answer"
    [ "$answer" = alt+y ] || [ ! -e "$HOME/print-3.pdf" ] || xd_fail "No printed a job"
  done
  xd_until four_pdfs_written || xd_fail "Yes did not print the four jobs"
  close_printed_to_files_box
  [ ! -s "$HOME/print.pdf" ] || xd_fail "the chosen name itself was written"
  xd_expect_windows "$main"
}

step_about_box() {
  xd_step "Help > About, closed by Enter and by Esc"
  local about key
  for key in Return Escape; do
    xd_menu "$main" h a
    about=$(xd_wait_window "About")
    xd_key "$about" "$key"
    xd_wait_gone "$about"
  done
  xd_expect_windows "$main"
}

# The 81-pixel process boxes that are shown and enabled (white) on the page in front.
white_process_boxes() {
  xd_areas_sized "$main" 80 86 18 24 | wc -l
}

white_process_boxes_are() {
  [ "$(white_process_boxes)" = "$1" ]
}

# Waits for COUNT white process boxes on PAGE, brought to the front.
expect_process_boxes() {
  local page=$1 count=$2 what=$3
  show_page "$page"
  xd_until white_process_boxes_are "$count" ||
    xd_fail "$what: $(white_process_boxes) process boxes shown, expected $count"
}

# Two cut processes (18 boxes each), one scribe process (15) and three point
# processes (13 each), with names and a few codes.
make_process_record() {
  expect procs start LastCutProcess=1 LastScribeProcess=0 LastPointProcess=2 \
    "ProcessName[0]=Plasma" "ProcessName[1]=Oxy" "ProcessName[3]=Zinc" \
    "ProcessName[5]=Punch" "ProcessName[6]=Drill" "ProcessName[7]=Centre" \
    "CutSeqCodes[0][0][0]=M07" "CutSeqCodes[0][0][1]=M09" "ScribeSeqCodes[0][0][0]=M13" \
    "OffsetOnCodes[0][3]=G92" "PointActivateCodes[0][2]=M24" "AfterProcessCodes[7]=M01"
}

step_open_process_record() {
  xd_step "File > Open a record with two cut, one scribe and three point processes"
  make_process_record
  cp "$expected/procs.KPX" "$records/procs.KPX"
  xd_menu "$main" f o
  open_through_dialog "$records/procs.KPX"
  xd_wait_title "$main" "$(caption_of "$records/procs.KPX")"
  expect_process_boxes cut-scribe $((2 * 18 + 15)) "Cutting/Scribing"
  xd_screenshot cut-scribe-page
  expect_process_boxes point-process $((3 * 13)) "Point Process Codes"
  xd_screenshot point-process-page
  xd_expect_bytes "$records/procs.KPX" "$expected/procs.KPX"
}

# Add > Cut Process, Delete > Scribe Process, Delete > Point Process and Add
# > Point Process again: the deleted scribe and third point process lose
# their texts (a NUL first, the bytes behind it kept), the point process
# added again is empty, the new counts are written.
step_add_and_delete_processes() {
  xd_step "Add and Delete through the menus, File > Save"
  expect procs-edited procs LastCutProcess=2 LastScribeProcess=-1 LastPointProcess=2 \
    "ProcessName[3]=" "ScribeSeqCodes[0][0][0]=" "OffsetOnCodes[0][3]=" \
    "ProcessName[7]=" "PointActivateCodes[0][2]=" "AfterProcessCodes[7]="
  xd_menu "$main" a c
  expect_process_boxes cut-scribe $((3 * 18 + 15)) "after Add > Cut Process"
  xd_menu "$main" d s
  expect_process_boxes cut-scribe $((3 * 18)) "after Delete > Scribe Process"
  xd_screenshot cut-scribe-page-edited
  xd_menu "$main" d p
  expect_process_boxes point-process $((2 * 13)) "after Delete > Point Process"
  xd_menu "$main" a p
  expect_process_boxes point-process $((3 * 13)) "after Add > Point Process"
  xd_screenshot point-process-page-edited
  xd_menu "$main" f s
  xd_wait_bytes "$records/procs.KPX" "$expected/procs-edited.KPX"
  xd_expect_windows "$main"
}

# The pixels of WID in the colour of a difference mark.
mark_pixels() {
  import -window "$1" "$work/marks.png" || xd_fail "cannot capture window $1"
  convert "$work/marks.png" -fill black +opaque "rgb(232,96,0)" -fill white -opaque "rgb(232,96,0)" \
    -format "%[fx:round(mean*w*h)]" info:
}

marks_shown() {
  [ "$(mark_pixels "$main")" -gt 0 ]
}

no_marks_shown() {
  [ "$(mark_pixels "$main")" = 0 ]
}

# Waits until the page in front shows marks (with an argument: none).
expect_marks() {
  if [ "${1:-}" = none ]; then
    xd_until no_marks_shown || xd_fail "$(mark_pixels "$main") pixels of marks shown, expected none"
  else
    xd_until marks_shown || xd_fail "no marks shown"
  fi
}

clipboard_is() {
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

# Copies the Differences window's report and waits for the TEXT expected.
expect_report() {
  local window=$1 text=$2
  xd_key "$window" ctrl+c
  xd_until clipboard_is "$text" ||
    xd_fail "the report is '$(xclip -o -selection clipboard 2>/dev/null)', expected '$text'"
}

# File > Compare With other.KPX (the start record changed in three places
# on three pages), as the steps below open it: sets the caller's
# differences (the window), head, columns and its three rows rtd, on and
# sof, and checks the report lists those rows.
compare_with_other() {
  cp "$expected/other.KPX" "$records/other.KPX"
  xd_menu "$main" f w
  answer_file_dialog "$(xd_wait_window "Compare With")" "$records/other.KPX"
  differences=$(xd_wait_window "Differences")
  local tab=$'\t'
  head="This record compared with $records/other.KPX"
  columns="Page${tab}Field${tab}This record${tab}other.KPX"
  rtd="Numeric Format${tab}Rapid Threshold Distance (in.)${tab}6.50${tab}7.50"
  on="Cutting/Scribing${tab}On Seq. line 2, cut 1${tab}\"\"${tab}\"M99\""
  sof="Misc. Settings${tab}Start of File${tab}\"\"${tab}\"%O1\""
  expect_report "$differences" "$head"$'\n'"3 differences."$'\n'"$columns"$'\n'"$rtd"$'\n'"$on"$'\n'"$sof"
}

# The record open is the start record; the other differs in three places on
# three pages.  Enter on a line goes to its box, typing the other value
# there takes its mark away, Esc closes the window and every mark.
step_compare_with_other_file() {
  xd_step "File > Compare With... another file: the Differences window, marks, Enter, typing"
  expect other start RapidThreshold=7.5 "CutSeqCodes[0][1][0]=M99" StartOfFile=%O1
  local differences head columns rtd on sof
  compare_with_other
  # On this screen the window opens beside the pages, covering none.
  show_page numeric-format
  expect_marks
  xd_screenshot compare-numeric-format
  show_page misc-settings
  expect_marks
  xd_screenshot compare-misc-settings

  # Enter brings the line's box forward on its page.
  xd_key "$differences" Return
  xd_until page_in_front numeric-format || xd_fail "Enter did not bring the Numeric Format page forward"
  xd_key "$main" ctrl+a
  xd_type "$main" 7.50
  expect_marks none
  expect_report "$differences" "$head"$'\n'"2 differences."$'\n'"$columns"$'\n'"$on"$'\n'"$sof"
  show_page misc-settings
  expect_marks
  xd_key "$differences" Escape
  xd_wait_gone "$differences"
  expect_marks none
  xd_expect_windows "$main"
  xd_expect_bytes "$records/shop.KPX" "$expected/start.KPX"
}

# Compared with its own file, the document lists the change typed above.
step_compare_with_saved() {
  xd_step "File > Compare With Saved after an edit, closed by Close"
  xd_menu "$main" f v
  local differences tab=$'\t'
  differences=$(xd_wait_window "Differences")
  expect_report "$differences" \
    "This record, unsaved changes included, compared with its saved file $records/shop.KPX. Change says \"Edited\" for a value changed since the load or the last save, and \"Save\" for one nobody changed that Save would write differently."$'\n'"1 difference: 1 edited, 0 by Save."$'\n'"Page${tab}Field${tab}This record${tab}shop.KPX (saved)${tab}Change"$'\n'"Numeric Format${tab}Rapid Threshold Distance (in.)${tab}7.50${tab}6.50${tab}Edited"
  xd_key "$differences" alt+c
  xd_wait_gone "$differences"
  xd_expect_bytes "$records/shop.KPX" "$expected/start.KPX"
  # Left open for the exit that follows.
  xd_menu "$main" f v
  xd_wait_window "Differences" >/dev/null
}

# Two of the three rows taken across with Use Other Value (Alt+U), saved
# with Ctrl+S while the list has the focus: kpx diff finds only the row
# not taken.
step_take_two_values() {
  xd_step "Use Other Value on two rows, Ctrl+S in the list, kpx diff: only the row not taken"
  expect taken start "CutSeqCodes[0][1][0]=M99" StartOfFile=%O1
  local differences head columns rtd on sof
  compare_with_other
  xd_key "$differences" Down shift+Down alt+u
  # The button takes the values a moment after its key, as a click does.
  local left="$head"$'\n'"1 difference."$'\n'"$columns"$'\n'"$rtd"
  copied_report_is() {
    xdotool key ctrl+c
    clipboard_is "$1"
  }
  xd_until copied_report_is "$left" ||
    xd_fail "the report is '$(xclip -o -selection clipboard 2>/dev/null)', expected '$left'"
  xd_key "$differences" ctrl+s
  xd_wait_bytes "$records/shop.KPX" "$expected/taken.KPX"
  local report status=0
  report=$("$kpx" diff "$records/other.KPX" "$records/shop.KPX") || status=$?
  [ "$status" = 1 ] || xd_fail "kpx diff exited $status"
  [ "$(echo "$report" | tail -n +2 | awk '{print $2}')" = RapidThreshold ] ||
    xd_fail "kpx diff found: $report"
  xd_key "$differences" Escape
  xd_wait_gone "$differences"
}

step_exit_discarding_compared_edit() {
  xd_step "File > Exit with the Differences window open, No in the prompt: the file as it was"
  xd_menu "$main" f x
  answer_prompt alt+n
  xd_expect_exit 0
  xd_expect_windows
  xd_expect_bytes "$records/shop.KPX" "$expected/start.KPX"
}

# ---- Runs ----

# A laptop's screen, where the Differences window fits beside the pages.
XD_SCREEN=1366x768
xd_start_server
xd_learn_double_click "$double_click_limits"
"$start_record" "$expected/start.KPX"

start_program
step_window_class_is_the_desktop_entrys
step_exit_unchanged

start_program
step_open_start_record
step_edit_and_save
step_save_as
step_cancel_in_prompt
step_no_in_prompt_then_short_file
step_yes_in_prompt
step_exit_with_no

start_program
step_open_start_record
step_exit_with_yes

start_program
step_close_button_unchanged

start_program
step_open_start_record
step_close_button_cancel_then_yes

start_program
step_open_start_record
step_close_button_no

start_program
step_open_start_record
step_edit_and_save
step_edit_misc_settings
step_print_pages
step_print_over_existing_files
step_about_box
step_exit_unchanged

start_program
step_open_start_record
step_compare_with_other_file
step_compare_with_saved
step_exit_discarding_compared_edit

start_program
step_open_start_record
step_take_two_values
step_exit_unchanged

start_program
step_open_process_record
step_add_and_delete_processes
step_exit_unchanged

rm -rf "$work"
echo "all steps passed"
