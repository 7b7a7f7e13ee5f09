#!/usr/bin/env bash
# Times the capture tool's entire-screen PNG capture against the capture
# tools that Debian packages (scrot, maim, ImageMagick's import), each on the
# same Xvfb screen showing a photo-like picture, at 1920x1080 and 3840x2160.
# Prints the median of several runs and the ratio of ours to each.
#
#   bench/capture.sh [runs]    (default 5 runs per tool and size)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
build="$root/build/release"

"$root/scripts/setup"
. "$root/bench/common.sh"
install_for_bench scrot maim imagemagick

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ph_screencapture >/dev/null
ours="$build/bundle/libexec/screencapture"

now_ns() { date +%s%N; }

# The median time in milliseconds of running the command, which writes the
# file named by the placeholder OUT.
median_ms() { # name command...
  local name=$1 i start end out
  shift
  local times=()
  for i in $(seq 1 "$runs"); do
    out="$work/$name-$i.png"
    rm -f "$out"
    local command=("${@//OUT/$out}")
    start=$(now_ns)
    "${command[@]}" >/dev/null 2>"$work/$name.err" || { echo "bench: $name failed: $(cat "$work/$name.err")" >&2; exit 1; }
    end=$(now_ns)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | awk '{ print $1 / 1000 }' | median
}

tools=(scrot maim import)
declare -A commands=(
  [ours]="$ours -S OUT"
  [scrot]="scrot OUT"
  [maim]="maim OUT"
  [import]="import -window root OUT"
)

printf '%-10s %-8s %10s %10s %12s\n' size tool ms "ours/tool" "file bytes"
for size in 1920x1080 3840x2160; do
  start_server "$size"
  show_photo "$size"

  declare -A ms=()
  for tool in ours "${tools[@]}"; do
    read -r -a command <<<"${commands[$tool]}"
    ms[$tool]=$(median_ms "$tool" "${command[@]}")
  done
  # Ours must have captured the photo, and the same picture as the others.
  colours=$(convert "$work/ours-1.png" -format %k info:)
  [ "$colours" -gt 10000 ] || { echo "bench: the screen shows no photo at $size ($colours colours)" >&2; exit 1; }
  differing=$(compare -metric AE "$work/ours-1.png" "$work/scrot-1.png" null: 2>&1 || true)
  [ "$differing" = "0" ] || { echo "bench: ours and scrot differ in $differing pixels at $size" >&2; exit 1; }

  for tool in ours "${tools[@]}"; do
    printf '%-10s %-8s %10s %10s %12s\n' "$size" "$tool" "${ms[$tool]}" "$(ratio "${ms[ours]}" "${ms[$tool]}")" \
      "$(stat -c %s "$work/$tool-1.png")"
  done
  stop_server
done
