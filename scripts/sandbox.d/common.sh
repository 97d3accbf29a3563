# Shared paths and small helpers of scripts/sandbox. Sourced, not run.

RUN_DIR=$SANDBOX_DIR/run
ETC_DIR=$SANDBOX_DIR/etc
LOG_DIR=$SANDBOX_DIR/log
PRINTERS_DIR=$SANDBOX_DIR/printers

say() { echo "sandbox: $*" >&2; }
die() { say "$*"; exit 1; }

# Waits up to $1 seconds (whole number) for the command that follows to
# succeed.
wait_for() {
  local tries=$(($1 * 50)); shift
  while ! "$@" 2>/dev/null; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.02
  done
}

# Nobody answers on this loopback port.
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port_open() { ! port_free "$1"; }

# Picks free loopback ports in a range derived from the folder name, so two
# sandboxes in different folders rarely probe the same ports. The range
# stays below the kernel's ephemeral ports (32768 and up), which outgoing
# connections take without listening on them.
pick_ports() {
  local count=$1 hash port found=()
  hash=$(printf '%s' "$SANDBOX_DIR" | cksum | cut -d' ' -f1)
  port=$((20000 + (hash % 120) * 100))
  while [ ${#found[@]} -lt "$count" ]; do
    if port_free "$port"; then found+=("$port"); fi
    port=$((port + 1))
    [ $port -lt 32700 ] || port=20000
  done
  echo "${found[@]}"
}

# Starts a daemon in a session of its own, logs to LOG_DIR/NAME.log and
# records its PID as RUN_DIR/NAME.pid. The daemon becomes its own process
# group leader, so stopping it also ends the commands it spawned.
spawn() {
  local name=$1; shift
  setsid "$@" </dev/null >"$LOG_DIR/$name.log" 2>&1 &
  echo $! >"$RUN_DIR/$name.pid"
}

pid_alive() { [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null; }

# Ends the daemon recorded as RUN_DIR/NAME.pid: TERM, then KILL after a
# short grace period (cupsd takes seconds to exit politely, and nothing of
# a sandbox needs keeping).
stop_one() {
  local file=$RUN_DIR/$1.pid pid grace=${2:-10}
  [ -f "$file" ] || return 0
  pid=$(cat "$file")
  rm -f "$file"
  pid_alive "$pid" || return 0
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  local i
  for ((i = 0; i < grace; i++)); do
    pid_alive "$pid" || return 0
    sleep 0.02
  done
  kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
}

# The variables every client of the sandbox needs.
write_env() {
  local cups_port=$1 dnssd=$2
  cat >"$SANDBOX_DIR/env" <<EOF
export VANTRY_SANDBOX_DIR='$SANDBOX_DIR'
export CUPS_SERVER='localhost:$cups_port'
export CUPS_SERVERROOT='$ETC_DIR'
export SANE_CONFIG_DIR='$SANDBOX_DIR/sane'
export HOME='$SANDBOX_DIR/home'
export DBUS_SYSTEM_BUS_ADDRESS='unix:path=$RUN_DIR/system_bus_socket'
export VANTRY_SANDBOX_DNSSD='$dnssd'
EOF
}

sandbox_env() {
  [ -f "$SANDBOX_DIR/env" ] || die "no sandbox runs in $SANDBOX_DIR"
  cat "$SANDBOX_DIR/env"
}

# Loads the sandbox's variables into this script, for the helpers.
load_env() {
  [ -f "$SANDBOX_DIR/env" ] || die "no sandbox runs in $SANDBOX_DIR"
  # shellcheck disable=SC1091
  . "$SANDBOX_DIR/env"
}
