#!/usr/bin/env bash
# The print preview in a real terminal: CUSLABEL from the menu on the demo store, printing
# format 3 (three across) to `printer = preview:DIR`, leaves one numbered PDF and last.pdf in
# DIR. The same labels printed once more to a printer file give the stream the printer was
# sent, and preview_check holds the PDF against it. A build without the preview has no prn2pdf
# to run: the walk then has nothing to check and says so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/tmux.sh"

e2e_begin "$1"
if [ ! -x "$bin/prn2pdf" ] || [ ! -x "$bin/preview_check" ]; then
  echo "SKIP: this build has no print preview (no prn2pdf or preview_check in $bin)"
  exit 0
fi
e2e_demo_menu --no-printer cuslabel
cp "$work/store.conf" "$work/plain.conf"
previews=$work/previews
mkdir -p "$previews"

# print_format_three SETTINGS: the menu on SETTINGS, CUSLABEL's labels in format 3 with the
# criteria at their defaults otherwise, back to the menu and out of the suite.
print_format_three() {
  e2e_run_menu "$1"
  e2e_start_menu
  e2e_type "1"
  e2e_wait_for "PRINT CUSTOMER MAILING LABELS ROUTINE"
  e2e_wait_for " PAGE 1"
  e2e_keys Escape
  e2e_wait_for " PAGE 2"
  e2e_wait_for "LABEL FORMAT OPTIONS AVAILABLE"
  e2e_type "3"
  e2e_keys Enter
  e2e_wait_for "USE FORMAT (1-5): 3-AVERY, 3 ACROSS, 2.5 x 15/16, #4144"
  e2e_keys Escape
  e2e_wait_for "CHECK PRINTER" 30
  e2e_keys Enter
  e2e_wait_for "Press [ENTER] to print CUSTOMER LABELS..."
  e2e_keys Enter
  e2e_wait_for " PAGE 2" 60
  e2e_wait_for "WHICH CITIES TO INCLUDE IN MAILER:"
  e2e_expect_absent "ERROR DETECTED"
  e2e_leave_for_menu CUSLABEL CUSLABEL
  e2e_leave_suite
  e2e_stop
}

echo "CUSLABEL prints format 3 to the preview"
cp "$work/plain.conf" "$work/preview.conf"
echo "printer = preview:$previews" >>"$work/preview.conf"
print_format_three preview.conf

echo "one numbered PDF and last.pdf, the same file"
found=$(cd "$previews" && ls -A | tr '\n' ' ')
if [ "$found" != "cuslabel-0001.pdf last.pdf " ]; then
  echo "FAIL: the preview directory holds: $found" >&2
  exit 1
fi
cmp -s "$previews/cuslabel-0001.pdf" "$previews/last.pdf" ||
  { echo "FAIL: last.pdf is not the PDF of the job" >&2; exit 1; }
[ "$(head -c 5 "$previews/last.pdf")" = "%PDF-" ] || { echo "FAIL: last.pdf is no PDF" >&2; exit 1; }

echo "the same labels to a printer file, for the stream"
printout=$work/PRINTER.OUT
cp "$work/plain.conf" "$work/file.conf"
echo "printer = file:$printout" >>"$work/file.conf"
print_format_three file.conf
e2e_expect_printed 121b320f0d0a

echo "the PDF shows the stream"
"$bin/preview_check" "$printout" "$previews/last.pdf"
echo "PASS"
