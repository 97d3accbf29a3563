# Shared paths and small helpers of scripts/sandbox. Sourced, not run.

RUN_DIR=$SANDBOX_DIR/run
ETC_DIR=$SANDBOX_DIR/etc
LOG_DIR=$SANDBOX_DIR/log
PRINTERS_DIR=$SANDBOX_DIR/printers

say() { echo "sandbox: $*" >&2; }
die() { say "$*"; exit 1; }

# How long anything the sandbox starts may take to come up, in seconds. A
# busy machine can take many times the usual fraction of a second, and the
# waits end as soon as their condition holds, so the deadline is generous.
WAIT=${VANTRY_SANDBOX_WAIT:-60}
[[ $WAIT =~ ^[1-9][0-9]{0,4}$ ]] || die "VANTRY_SANDBOX_WAIT is a number of seconds"

# Waits up to $1 seconds (whole number) for the command that follows to
# succeed, looking again every 20 ms.
wait_for() {
  local end=$((SECONDS + $1)); shift
  until "$@" 2>/dev/null; do
    [ "$SECONDS" -le "$end" ] || return 1
    sleep 0.02
  done
}

# The folder has a predictable name, and what is in it is trusted: pid files
# name processes to signal and the env file is sourced. So it must be a real
# folder (no link), owned by this user, that nobody else may write to. It
# stays readable for all: the scheduler runs filters as another user, which
# must reach the files below it.
dir_is_ours() {
  [ -d "$1" ] && [ ! -L "$1" ] || return 1
  local owner mode
  owner=$(stat -c %u "$1") && mode=$(stat -c %a "$1") || return 1
  [ "$owner" = "$(id -u)" ] && (((8#$mode & 8#022) == 0))
}

# Refuses a folder (and its run folder) that is not safely ours.
check_dir() {
  local dir
  for dir in "$SANDBOX_DIR" "$RUN_DIR"; do
    [ -e "$dir" ] || [ -L "$dir" ] || continue
    dir_is_ours "$dir" ||
      die "$dir is not a folder of user $(id -un) that only this user can change; refusing to use it (remove it, or choose another folder with VANTRY_SANDBOX_DIR)"
  done
}

# Makes the folder afresh; fails rather than take over one that someone
# made in the meantime.
make_dir() {
  mkdir -p "$(dirname "$SANDBOX_DIR")"
  mkdir -m 0755 "$SANDBOX_DIR" 2>/dev/null ||
    die "$SANDBOX_DIR appeared while the sandbox was being set up; refusing to use it"
  check_dir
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
# Its start time, recorded as RUN_DIR/NAME.start, tells the daemon apart
# from a later process that got the same id.
spawn() {
  local name=$1; shift
  setsid "$@" </dev/null >"$LOG_DIR/$name.log" 2>&1 &
  echo $! >"$RUN_DIR/$name.pid"
  start_time $! >"$RUN_DIR/$name.start" || true
}

# The kernel's start time of process $1, in clock ticks after boot. The
# command name in /proc/PID/stat may hold spaces and parentheses, so the
# fields are counted after its closing parenthesis.
start_time() {
  local stat fields
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  read -ra fields <<<"${stat##*) }"
  [ -n "${fields[19]:-}" ] && echo "${fields[19]}"
}


# Prints the id of the daemon NAME when that process still runs and is the
# very one the sandbox started; fails otherwise.
our_pid() {
  local pid recorded now
  pid=$(cat "$RUN_DIR/$1.pid" 2>/dev/null) && recorded=$(cat "$RUN_DIR/$1.start" 2>/dev/null) ||
    return 1
  [[ $pid =~ ^[1-9][0-9]*$ ]] && now=$(start_time "$pid") && [ "$now" = "$recorded" ] || return 1
  echo "$pid"
}

# Signals daemon NAME's process group (it is the leader of a session of
# its own), or only the daemon when the group is gone.
signal_ours() {
  local pid
  pid=$(our_pid "$1") || return 1
  kill "-$2" -- "-$pid" 2>/dev/null || kill "-$2" "$pid" 2>/dev/null || true
}

# Ends the daemon recorded as RUN_DIR/NAME.pid: TERM, then KILL after a
# short grace period (cupsd takes seconds to exit politely, and nothing of
# a sandbox needs keeping). A recorded id that now names another process
# is left alone.
stop_one() {
  local name=$1 grace=${2:-10} pid i
  [ -f "$RUN_DIR/$name.pid" ] || return 0
  if ! pid=$(our_pid "$name"); then
    rm -f "$RUN_DIR/$name.pid" "$RUN_DIR/$name.start"
    return 0
  fi
  signal_ours "$name" TERM
  for ((i = 0; i < grace; i++)); do
    our_pid "$name" >/dev/null || break
    sleep 0.02
  done
  signal_ours "$name" KILL || true
  rm -f "$RUN_DIR/$name.pid" "$RUN_DIR/$name.start"
}

# Waits up to the deadline until the command that follows succeeds, or the
# daemon NAME ($1) has ended; succeeds only in the first case.
wait_up() {
  local name=$1; shift
  wait_for "$WAIT" up_or_ended "$name" "$@" && "$@" 2>/dev/null
}
up_or_ended() {
  local name=$1; shift
  "$@" || ! our_pid "$name" >/dev/null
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
