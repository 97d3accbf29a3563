# Helpers that tests call to put the sandbox in a given state. Sourced by
# scripts/sandbox.

queue_folder() {
  local folder=$PRINTERS_DIR/$1
  [ -f "$folder/port" ] || die "no virtual printer behind queue '$1'"
  echo "$folder"
}

# Prints the job id (QUEUE-N) that lp reported.
submit() {
  local out
  out=$(lp "$@") || die "lp refused the job"
  out=${out#request id is }
  echo "${out%% *}"
}

# job QUEUE active [SECONDS] | held | fail | stop | complete
sandbox_job() {
  [ $# -ge 2 ] || die "usage: job QUEUE active [SECONDS]|held|fail|stop|complete"
  load_env
  local queue=$1 kind=$2 seconds=${3:-30} doc
  doc=$SANDBOX_DIR/home/job-$kind.txt
  printf 'A %s job from the sandbox.\n' "$kind" >"$doc"
  case $kind in
    active) submit -d "$queue" -t "vantry-slow-$seconds" "$doc" ;;
    held) submit -d "$queue" -t "vantry-held" -H indefinite "$doc" ;;
    fail) failed_job "$queue" "$doc" ;;
    stop)
      # A PDF the filters cannot read stops the job in the scheduler.
      doc=$SANDBOX_DIR/home/job-stop.pdf
      printf '%%PDF-1.4\nnot really a PDF\n' >"$doc"
      submit -d "$queue" -t "vantry-stop" "$doc"
      ;;
    complete) submit -d "$queue" -t "vantry-complete" "$doc" ;;
    *) die "unknown job kind '$kind'" ;;
  esac
}

job_state() {
  ipptool -tv "ipp://localhost:${CUPS_SERVER##*:}/jobs/${1##*-}" get-job-attributes.test 2>/dev/null |
    sed -n 's/^ *job-state (enum) = //p'
}

# The printer gives up on the job. The scheduler's ipp backend then
# records it as canceled, except when its two status checks race and it
# records "completed"; such a job is sent again, so that the id printed is
# one the scheduler saw fail.
failed_job() {
  local queue=$1 doc=$2 attempt id
  for attempt in 1 2 3; do
    id=$(submit -d "$queue" -t "vantry-fail" "$doc")
    wait_for "$WAIT" job_done "$queue" "$id" || die "job $id did not end"
    case $(job_state "$id") in
      canceled | aborted) echo "$id"; return 0 ;;
    esac
  done
  die "the scheduler kept recording the failed jobs as completed"
}

job_done() { ! lpstat -W not-completed -o "$1" 2>/dev/null | grep -q "^$2 "; }

# Whether the scheduler lists the condition among the queue's alerts.
reason_reported() { lpstat -l -p "$1" 2>/dev/null | grep -q "Alerts:.* $2"; }

# condition QUEUE REASON | none
# The scheduler learns a printer's conditions only while one of its jobs
# runs, so this sends a job: with a condition the printer holds it (as a
# printer out of paper does) and this waits until the scheduler reports
# the condition; "none" lets the held job go and waits for a short one.
sandbox_condition() {
  [ $# -eq 2 ] || die "usage: condition QUEUE REASON|none"
  load_env
  local queue=$1 reason=$2 folder port job
  folder=$(queue_folder "$queue")
  port=$(cat "$folder/port")
  if [ "$reason" = none ]; then
    [ -f "$folder/reasons" ] && mv "$folder/reasons" "$folder/clear"
    # Full trays end media-empty at the printer, which holds jobs till then.
    curl -fsS -o /dev/null "http://localhost:$port/media?size1=na_letter_8.5x11in&type1=stationery&level1=250&size2=na_index-4x6_4x6in&type2=photographic-glossy&level2=25" ||
      say "could not refill the trays of $queue"
  else
    [[ $reason =~ ^[a-z0-9-]+$ ]] || die "a condition is a keyword such as media-empty"
    echo "$reason" >>"$folder/reasons"
  fi
  job=$(submit -d "$queue" -t "vantry-condition" "$SANDBOX_DIR/home/first-page.txt")
  if [ "$reason" = none ]; then
    wait_for "$WAIT" job_done "$queue" "$job" || die "the condition job $job did not finish"
  else
    wait_for "$WAIT" reason_reported "$queue" "$reason" ||
      die "the scheduler did not report $reason for $queue"
  fi
}

# printer QUEUE [--no-queue]
# Starts a virtual printer of its own for QUEUE and, unless --no-queue,
# adds the queue; prints the printer's address. Tests that change a
# printer's state use one of these, so they never disturb each other.
sandbox_printer() {
  [ $# -ge 1 ] || die "usage: printer QUEUE [--no-queue]"
  load_env
  local queue=$1 folder port
  [[ $queue =~ ^[A-Za-z0-9_-]{1,100}$ ]] || die "a test queue name is letters, digits, _ and -"
  folder=$PRINTERS_DIR/$queue
  exec 9>"$RUN_DIR/printer.lock"
  flock 9
  if [ -f "$folder/port" ] && port_open "$(cat "$folder/port")"; then
    port=$(cat "$folder/port")
  else
    port=$(start_printer_on "$(pick_ports 3)" "${queue//_/ }" "$folder" "Test Model" "Test bench" -r off) ||
      die "the printer for $queue did not start (see $LOG_DIR/printer-$queue.log)"
  fi
  flock -u 9
  if [ "${2:-}" != --no-queue ] && [ ! -s "$ETC_DIR/ppd/$queue.ppd" ]; then
    add_queue "$queue" "$port"
    wait_for "$WAIT" test -s "$ETC_DIR/ppd/$queue.ppd" || die "queue $queue has no PPD"
  fi
  echo "ipp://localhost:$port/ipp/print"
}

# scheduler stop | start: only cupsd, for trying the application with the
# print system down. Tests that share the sandbox must not do this.
sandbox_scheduler() {
  load_env
  case ${1:-} in
    stop) stop_one cupsd ;;
    start)
      our_pid cupsd >/dev/null && return 0
      start_cupsd
      ;;
    *) die "usage: scheduler stop|start" ;;
  esac
}

# login USER PASSWORD: a sandbox account for queues with the locked policy.
# Only a digest of the password is kept.
sandbox_login() {
  [ $# -eq 2 ] || die "usage: login USER PASSWORD"
  load_env
  private_pam_possible || die "logins need root and mount namespaces (the scheduler's PAM service)"
  local digest
  digest=$(printf '%s' "$2" | sha256sum | cut -d' ' -f1)
  grep -v "^$1 " "$SANDBOX_DIR/pam/logins" >"$SANDBOX_DIR/pam/logins.new" || true
  echo "$1 $digest" >>"$SANDBOX_DIR/pam/logins.new"
  chmod 0600 "$SANDBOX_DIR/pam/logins.new"
  mv "$SANDBOX_DIR/pam/logins.new" "$SANDBOX_DIR/pam/logins"
}
