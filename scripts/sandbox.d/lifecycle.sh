# sandbox start | stop | status. Sourced by scripts/sandbox.

# Sends the first jobs: one to each printer that reports supplies (the
# scheduler learns supply levels only from a running job) and a long one
# to Front_Desk, so that a document is printing from the start.
first_jobs() {
  local doc=$SANDBOX_DIR/home/first-page.txt entry queue supplies
  printf 'Vantry sandbox\n\nQuarterly report, page 1.\n' >"$doc"
  for entry in "${kQueues[@]}"; do
    IFS='|' read -r queue _ _ supplies <<<"$entry"
    [ -n "$supplies" ] && lp -d "$queue" -t "Supply check" "$doc" >/dev/null
  done
  echo "slow 3600" >"$PRINTERS_DIR/Front_Desk/next"
  lp -d Front_Desk -t "Quarterly report" "$doc" >/dev/null
}

supplies_reported() {
  ! lpstat -W not-completed -o Office_Laser Studio_Photo 2>/dev/null | grep -q .
}

start_advertised() {
  local entry name location i=0
  for entry in "${kAdvertised[@]}"; do
    IFS='|' read -r name location <<<"$entry"
    i=$((i + 1))
    start_printer_on "$(pick_ports 3)" "$name" "$PRINTERS_DIR/advertised-$i" \
      "Network Model $i" "$location" >/dev/null || say "advertised printer $i did not start"
  done
}

# cupsd on the first of a few free ports where it really listens.
start_scheduler() {
  local port
  for port in $(pick_ports 3); do
    write_cupsd_conf "$port"
    start_cupsd
    if wait_up cupsd port_open "$port"; then
      echo "$port"
      return 0
    fi
    stop_one cupsd
  done
  die "cupsd did not listen on loopback (see $LOG_DIR/error_log)"
}

start_queues() {
  local entry queue model location supplies port adding=()
  for entry in "${kQueues[@]}"; do
    IFS='|' read -r queue model location supplies <<<"$entry"
    mkdir -p "$PRINTERS_DIR/$queue"
    [ -n "$supplies" ] && echo "ATTR: $supplies" >"$PRINTERS_DIR/$queue/markers"
    port=$(start_printer_on "$(pick_ports 3)" "${queue//_/ }" "$PRINTERS_DIR/$queue" \
      "$model" "$location" -r off) || die "printer $queue did not start"
    add_queue "$queue" "$port" &
    adding+=($!)
  done
  wait "${adding[@]}"
  for entry in "${kQueues[@]}"; do
    IFS='|' read -r queue _ <<<"$entry"
    wait_for "$WAIT" test -s "$ETC_DIR/ppd/$queue.ppd" || die "queue $queue has no PPD"
  done
  lpadmin -d Office_Laser
}

sandbox_start() {
  reset_dir
  local cups_port dnssd=0
  # A start that fails half way stops what it started, so nothing is left
  # running for the next attempt to trip over.
  trap 'status=$?; [ $status -eq 0 ] || sandbox_stop now; exit $status' EXIT
  write_configs
  spawn dbus dbus-daemon --config-file="$SANDBOX_DIR/dbus/system.conf" --nofork --nopidfile
  wait_up dbus test -S "$RUN_DIR/system_bus_socket" || die "dbus-daemon did not start"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$RUN_DIR/system_bus_socket"
  start_avahi || true
  cups_port=$(start_scheduler)
  write_env "$cups_port" 0
  load_env
  start_queues
  first_jobs
  if [ -f "$RUN_DIR/avahi.pid" ] && wait_up avahi bus_has_avahi; then
    dnssd=1
    start_advertised
  else
    stop_one avahi
    say "avahi-daemon could not start; printers are not advertised over DNS-SD"
  fi
  wait_for "$WAIT" supplies_reported || say "supply levels are not reported yet"
  write_env "$cups_port" "$dnssd"
  trap - EXIT
  sandbox_env
}

# stop [now]: "now" skips the grace period, for a sandbox about to be wiped.
sandbox_stop() {
  local file stopping=() grace=10
  [ "${1:-}" = now ] && grace=0
  [ -d "$RUN_DIR" ] || return 0
  for file in "$RUN_DIR"/*.pid; do
    [ -e "$file" ] || continue
    stop_one "$(basename "$file" .pid)" "$grace" &
    stopping+=($!)
  done
  [ ${#stopping[@]} -eq 0 ] || wait "${stopping[@]}"
  rm -f "$SANDBOX_DIR/env"
}

sandbox_status() {
  local file pid state
  [ -d "$RUN_DIR" ] || die "no sandbox in $SANDBOX_DIR"
  for file in "$RUN_DIR"/*.pid; do
    [ -e "$file" ] || continue
    pid=$(cat "$file")
    state=stopped
    our_pid "$(basename "$file" .pid)" >/dev/null && state=running
    printf '%-28s %-8s %s\n' "$(basename "$file" .pid)" "$pid" "$state"
  done
}
