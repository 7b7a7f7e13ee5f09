# What the benchmarks share: the tools that only they need, a temporary
# work folder with a home of its own, and an Xvfb of their own showing a
# photo-like picture. Sourced by the scripts beside it, after they have set
# root (the source tree).

# Installs the Debian packages named, when missing. The other capture tools
# are wanted only here, so they are installed here and not by scripts/setup.
install_for_bench() { # package...
  local wanted=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || wanted+=("$p")
  done
  [ ${#wanted[@]} -gt 0 ] || return 0
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${wanted[@]}"
}

# A fresh work folder, removed at the end, with a home of its own for every
# program that runs: never the real one.
work=$(mktemp -d "${TMPDIR:-/tmp}/pixelharvester-bench-XXXXXX")
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Outside any desktop session, as a bare X display is.
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE

# Ends a process that the script started, by its pid, and waits for it.
stop_process() { # pid, or nothing
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

xvfb_pid=""
stop_server() {
  stop_process "$xvfb_pid"
  xvfb_pid=""
}
bench_cleanup_steps=(stop_server)
bench_cleanup() {
  local step
  for step in "${bench_cleanup_steps[@]}"; do "$step"; done
  rm -rf "$work"
}
trap bench_cleanup EXIT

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

# Puts a photo-like picture on the root of the screen, of the screen's size.
show_photo() { # WIDTHxHEIGHT
  convert -size "$1" -seed 7 plasma:fractal -blur 0x1 "$work/photo.png"
  # display sets the root's background and exits with 1, having opened no
  # window; the scripts check the captured colours to tell whether it worked.
  display -window root "$work/photo.png" || true
}

# The median of the numbers on standard input, with one decimal.
median() {
  sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] }'
}

ratio() { # a b
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}
