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
# The other tools are wanted only here, so they are installed here and not by
# scripts/setup.
wanted=()
for p in scrot maim imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || wanted+=("$p")
done
if [ ${#wanted[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${wanted[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ph_screencapture >/dev/null
ours="$build/bundle/libexec/screencapture"

work=$(mktemp -d "${TMPDIR:-/tmp}/pixelharvester-bench-XXXXXX")
xvfb_pid=""
stop_server() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT
# Every tool runs with a home of its own, never the real one.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

start_server() { # WIDTHxHEIGHT
  local n
  for n in $(seq 150 250); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then break; fi
  done
  # -noreset keeps the root picture when the last client leaves.
  Xvfb ":$n" -screen 0 "${1}x24" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "bench: Xvfb did not start on :$n" >&2
  exit 1
}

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
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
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
  convert -size "$size" -seed 7 plasma:fractal -blur 0x1 "$work/photo.png"
  # display sets the root's background and exits with 1, having opened no
  # window; the check of the captured colours below tells whether it worked.
  display -window root "$work/photo.png" || true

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
    ratio=$(awk -v a="${ms[ours]}" -v b="${ms[$tool]}" 'BEGIN { printf "%.2f", a / b }')
    printf '%-10s %-8s %10s %10s %12s\n' "$size" "$tool" "${ms[$tool]}" "$ratio" "$(stat -c %s "$work/$tool-1.png")"
  done
  stop_server
done
