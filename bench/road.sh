#!/usr/bin/env bash
# Times what a user of the program waits for, against scrot and a plain Qt
# window, on an Xvfb screen of its own showing a photo-like picture, at
# 1920x1080 and 3840x2160:
#
# - the road: from the click on "Capture" (entire screen, start settings:
#   JPEG) to the complete JPEG filed in the destination folder, against
#   scrot writing the screen as PNG and as JPEG (quality 90), as whole runs;
# - start-up: from starting the program until its window shows, painted,
#   against a Qt window holding a label and a button.
#
# The program is built in Release and driven from outside as a user would,
# with xdotool; the measures are taken in interleaved rounds, and the script
# prints their medians and ratios.
#
#   bench/road.sh [rounds]    (default 11 rounds per size)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-11}
build="$root/build/release"
helpers="$root/build/bench"

"$root/scripts/setup"
. "$root/bench/common.sh"
install_for_bench scrot imagemagick libxcb-xinput-dev

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bundle >/dev/null
cmake -S "$root/bench/road" -B "$helpers" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$helpers" >/dev/null
program="$build/bundle/bin/pixelharvester"
plain="$helpers/plain-window"
stopwatch="$helpers/stopwatch"

# The capture window's content area is 245 x 353 pixels, below its menu
# bar; these are the middles of its controls there.
content_height=353
screen_button=(125 135)
capture_button=(122 296)

# The settings: the start values (base name "screen", JPEG), filing into a
# folder of the bench's own, and the promotion window kept closed.
dest="$work/filed"
mkdir -p "$dest"
printf 'screen\n%s/\nJPG\ntrue\nfalse\n\ntrue\n' "$dest" >"$XDG_CONFIG_HOME/com.brindlecrest.pixelharvester.prefs"

program_pid=""
stop_program() {
  stop_process "$program_pid"
  program_pid=""
}
bench_cleanup_steps=(stop_program stop_server)

fail() {
  echo "bench: $*" >&2
  exit 1
}

# The program's capture window, where it stands (as ImageMagick's geometry),
# and the place of its content area.
window="" window_area="" content_x=0 content_y=0
find_capture_window() {
  window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Pixelharvester$' | head -n 1)
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  window_area="${WIDTH}x${HEIGHT}+${X}+${Y}"
  content_x=$X
  content_y=$((Y + HEIGHT - content_height))
}

click_control() { # x y in the content area
  xdotool mousemove --sync $((content_x + $1)) $((content_y + $2)) click 1
}

wait_until_shown() {
  for _ in $(seq 1 500); do
    xwininfo -id "$window" | grep -q "Map State: IsViewable" && return 0
    sleep 0.02
  done
  fail "the capture window did not come back"
}

# The filed JPEG must be the whole screen, show the photo, and hold no
# trace of the capture window: where it stood, the picture shows the photo.
check_filed() { # jpeg photo size
  local picture=$1 reference=$2 size=$3 psnr
  [ "$(identify -format %wx%h "$picture")" = "$size" ] || fail "$picture is not $size"
  [ "$(convert "$picture" -format %k info:)" -gt 10000 ] || fail "the screen shows no photo at $size"
  convert "$picture" -crop "$window_area" +repage "$work/ours-area.png"
  convert "$reference" -crop "$window_area" +repage "$work/photo-area.png"
  psnr=$(compare -metric PSNR "$work/ours-area.png" "$work/photo-area.png" null: 2>&1 || true)
  awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p > 30) }' || fail "the capture window shows in $picture (PSNR $psnr dB)"
}

row() { # size what value
  printf '%-10s %-36s %9s\n' "$1" "$2" "$3"
}

row size measure "median ms"
for size in 1920x1080 3840x2160; do
  start_server "$size"
  show_photo "$size"

  # Start-up, in alternating order, after one start of each that is not
  # counted (the first start reads the libraries from disk).
  "$stopwatch" shown "$program" >/dev/null
  "$stopwatch" shown "$plain" >/dev/null
  ours_start=() plain_start=()
  for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      ours_start+=("$("$stopwatch" shown "$program")")
      plain_start+=("$("$stopwatch" shown "$plain")")
    else
      plain_start+=("$("$stopwatch" shown "$plain")")
      ours_start+=("$("$stopwatch" shown "$program")")
    fi
  done

  # The road: the program waits with "Capture entire screen" chosen.
  "$program" >/dev/null 2>"$work/program.err" &
  program_pid=$!
  find_capture_window
  click_control "${screen_button[@]}"
  road=() scrot_png=() scrot_jpeg=()
  for round in $(seq 1 "$rounds"); do
    rm -f "$work/scrot.png" "$work/scrot.jpg"
    scrot_png+=("$("$stopwatch" run scrot "$work/scrot.png")")
    scrot_jpeg+=("$("$stopwatch" run scrot -q 90 "$work/scrot.jpg")")
    xdotool mousemove --sync $((content_x + capture_button[0])) $((content_y + capture_button[1]))
    road+=("$("$stopwatch" filed "$dest/screen$round.JPG" xdotool click 1)") || fail "no capture filed: $(cat "$work/program.err")"
    wait_until_shown
    sleep 0.3
  done
  check_filed "$dest/screen1.JPG" "$work/photo.png" "$size"
  stop_program
  rm -f "$dest"/*

  road_ms=$(printf '%s\n' "${road[@]}" | median)
  png_ms=$(printf '%s\n' "${scrot_png[@]}" | median)
  jpeg_ms=$(printf '%s\n' "${scrot_jpeg[@]}" | median)
  ours_ms=$(printf '%s\n' "${ours_start[@]}" | median)
  plain_ms=$(printf '%s\n' "${plain_start[@]}" | median)
  row "$size" "the road, click to filed JPEG" "$road_ms"
  row "$size" "scrot writing a PNG" "$png_ms"
  row "$size" "scrot writing a JPEG (quality 90)" "$jpeg_ms"
  row "$size" "the road / scrot's PNG" "$(ratio "$road_ms" "$png_ms")"
  row "$size" "start-up, the program" "$ours_ms"
  row "$size" "start-up, a plain Qt window" "$plain_ms"
  row "$size" "start-up, the program / plain window" "$(ratio "$ours_ms" "$plain_ms")"
  stop_server
done
