#!/usr/bin/env bash
# Times the decoding of the capture tool's PNG of a photo-like screen at
# 1920x1080 and 3840x2160: QtGui's reader, the PNG reader inflating the
# image data as one stream, and the PNG reader inflating the tool's strips
# side by side. Prints the median and the best of several rounds.
#
#   bench/decode.sh [rounds]    (default 15)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-15}
build="$root/build/release"

"$root/scripts/setup"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target png_decode_bench >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/pixelharvester-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
pictures=()
for size in 1920x1080 3840x2160; do
  # The picture that bench/capture.sh puts on the screen.
  convert -size "$size" -seed 7 plasma:fractal -blur 0x1 "$work/photo-$size.png"
  pictures+=("$work/photo-$size.png")
done
"$build/bench/png_decode_bench" "$rounds" "${pictures[@]}"
