# Starting and stopping the sandbox's daemons. Sourced by scripts/sandbox.

readonly kMarker=.vantry-sandbox
readonly kFormats=application/pdf,image/pwg-raster,image/urf

# queue|model|location|supply ATTR line (may be empty)
kQueues=(
  "Office_Laser|Office Laser 400|Second floor, by the kitchen|marker-names='Black Toner,Cyan Toner,Magenta Toner,Yellow Toner' marker-colors=#000000,#00FFFF,#FF00FF,#FFFF00 marker-types=toner,toner,toner,toner marker-levels=72,64,81,55"
  "Studio_Photo|Studio Photo 9|Design studio|marker-names='Photo Black Ink,Cyan Ink,Magenta Ink,Yellow Ink' marker-colors=#111111,#00FFFF,#FF00FF,#FFFF00 marker-types=ink-cartridge,ink-cartridge,ink-cartridge,ink-cartridge marker-levels=40,-1,-2,-3"
  "Front_Desk|Front Desk Mono|Reception|"
)
# Printers that only announce themselves over DNS-SD: name|location.
kAdvertised=(
  "Lobby Printer|Ground floor lobby"
  "Café Colour/2|Café, second floor"
)

bus_has_avahi() {
  dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Avahi | grep -q 'boolean true'
}

# avahi-daemon keeps fixed paths under /run/avahi-daemon and may exist only
# once per network; in its own network and mount namespaces, with a private
# /run/avahi-daemon, it sees only loopback and collides with nothing.
start_avahi() {
  command -v avahi-daemon >/dev/null && command -v unshare >/dev/null || return 1
  [ -d /run/avahi-daemon ] || mkdir -p /run/avahi-daemon 2>/dev/null || return 1
  local inner="ip link set lo up && mount -t tmpfs -o mode=0755 tmpfs /run/avahi-daemon \
&& exec avahi-daemon -f '$SANDBOX_DIR/avahi/avahi-daemon.conf' --no-drop-root --no-chroot --no-rlimits"
  local flags=(-n -m --propagation private)
  [ "$(id -u)" -eq 0 ] || flags=(-r "${flags[@]}")
  spawn avahi unshare "${flags[@]}" sh -c "$inner"
}

# ippeveprinter NAME PORT FOLDER MODEL LOCATION [extra options...]
start_printer() {
  local name=$1 port=$2 folder=$3 model=$4 location=$5; shift 5
  mkdir -p "$folder/spool"
  printf '#!/bin/sh\nexec %s/bin/printer-command %s "$@"\n' "$SANDBOX_DIR" "$folder" >"$folder/command"
  chmod 0755 "$folder/command"
  echo "$port" >"$folder/port"
  spawn "printer-$(basename "$folder")" ippeveprinter -p "$port" -n localhost -d "$folder/spool" \
    -k -K "$PRINTERS_DIR/ssl" -2 -s 20,10 -M Vantry -m "$model" -l "$location" \
    -f "$kFormats" -c "$folder/command" "$@" "$name"
}

# start_printer on the first of the given ports where the printer comes up:
# a port that looked free may still be held (lingering connections of an
# earlier sandbox), and then ippeveprinter exits at once. Prints the port.
start_printer_on() {
  local ports=$1; shift
  local name=$1 folder=$2; shift 2
  local port
  for port in $ports; do
    start_printer "$name" "$port" "$folder" "$@"
    if wait_up "printer-$(basename "$folder")" port_open "$port"; then
      echo "$port"
      return 0
    fi
    stop_one "printer-$(basename "$folder")"
  done
  return 1
}

add_queue() {
  local queue=$1 port=$2
  lpadmin -p "$queue" -E -v "ipp://localhost:$port/ipp/print" -m everywhere \
    -o printer-error-policy=retry-job >>"$LOG_DIR/lpadmin.log" 2>&1
}

# Whether cupsd can get a mount namespace with the sandbox's own PAM
# service (see write_pam_config): as root, where namespaces are allowed.
private_pam_possible() {
  [ "$(id -u)" -eq 0 ] && [ -f /etc/pam.d/cups ] && command -v unshare >/dev/null &&
    unshare -m --propagation private true 2>/dev/null
}

start_cupsd() {
  local cupsd=(cupsd -f -c "$ETC_DIR/cupsd.conf" -s "$ETC_DIR/cups-files.conf")
  if private_pam_possible; then
    spawn cupsd unshare -m --propagation private sh -c \
      'mount --bind "$0" /etc/pam.d/cups && exec "$@"' "$SANDBOX_DIR/pam/cups" "${cupsd[@]}"
  else
    spawn cupsd "${cupsd[@]}"
  fi
  wait_up cupsd test -S "$RUN_DIR/cups.sock" || die "cupsd did not start (see $LOG_DIR)"
}

# Prepares the folder: stops an earlier sandbox there and wipes it, but
# refuses a folder that is not a sandbox's, or not safely this user's.
reset_dir() {
  check_dir
  if [ -e "$SANDBOX_DIR" ] && [ ! -e "$SANDBOX_DIR/$kMarker" ]; then
    die "$SANDBOX_DIR exists and is not a sandbox folder; refusing to touch it"
  fi
  [ -d "$RUN_DIR" ] && sandbox_stop now
  rm -rf "$SANDBOX_DIR"
  make_dir
  touch "$SANDBOX_DIR/$kMarker"
}
