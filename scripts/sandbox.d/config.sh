# Configuration files of the sandbox's daemons. Sourced by scripts/sandbox.

write_dbus_config() {
  mkdir -p "$SANDBOX_DIR/dbus"
  cat >"$SANDBOX_DIR/dbus/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$RUN_DIR/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF
}

write_avahi_config() {
  mkdir -p "$SANDBOX_DIR/avahi"
  cat >"$SANDBOX_DIR/avahi/avahi-daemon.conf" <<EOF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
EOF
}

# ServerBin holds only the network backends: the stock snmp backend would
# broadcast on the real network.
write_server_bin() {
  local bin=$SANDBOX_DIR/cups-bin d
  mkdir -p "$bin/backend"
  for d in filter daemon cgi-bin driver monitor notifier; do
    [ -e "/usr/lib/cups/$d" ] && ln -s "/usr/lib/cups/$d" "$bin/$d"
  done
  for d in ipp ipps http https socket lpd; do
    [ -e "/usr/lib/cups/backend/$d" ] && ln -s "/usr/lib/cups/backend/$d" "$bin/backend/$d"
  done
}

write_cups_files_conf() {
  local group
  group=$(id -gn)
  cat >"$ETC_DIR/cups-files.conf" <<EOF
ServerRoot $ETC_DIR
RequestRoot $SANDBOX_DIR/spool
TempDir $SANDBOX_DIR/spool/tmp
CacheDir $SANDBOX_DIR/cache
StateDir $SANDBOX_DIR/state
ErrorLog $LOG_DIR/error_log
AccessLog $LOG_DIR/access_log
PageLog $LOG_DIR/page_log
Printcap $ETC_DIR/printcap
DataDir /usr/share/cups
ServerBin $SANDBOX_DIR/cups-bin
SystemGroup $group
EOF
}

# A permissive scheduler: nobody is asked for a password (Basic is only the
# kind of login the locked policy below asks for), every user sees
# every job's details, finished jobs keep their files so they can be sent
# again, and state is written at once so a killed scheduler loses nothing.
write_cupsd_conf() {
  local port=$1 max_jobs=10000 dirty_interval=0
  # A site's print server for benchmarks: no job limit, and state written
  # every half minute, since writing it after each of 20,000 jobs takes
  # longer than the jobs.
  if [ "${VANTRY_SANDBOX_SERVER:-0}" = 1 ]; then
    max_jobs=0
    dirty_interval=30
  fi
  cat >"$ETC_DIR/cupsd.conf" <<EOF
Listen $RUN_DIR/cups.sock
Listen 127.0.0.1:$port
Browsing No
DefaultAuthType Basic
PreserveJobHistory Yes
PreserveJobFiles Yes
MaxJobs $max_jobs
MaxLogSize 0
LogLevel warn
DirtyCleanInterval $dirty_interval
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
# For queues set to printer-op-policy=locked: pausing, resuming, accepting
# and refusing documents, and holding and releasing them, need the password
# of a sandbox login (scripts/sandbox login); only those logins exist for
# the scheduler there.
<Policy locked>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit Pause-Printer Resume-Printer CUPS-Accept-Jobs CUPS-Reject-Jobs Hold-Job Release-Job>
    AuthType Basic
    Require valid-user
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

# The scheduler checks passwords through PAM's "cups" service. In a mount
# namespace of its own that service reads the sandbox's logins instead of
# the machine's accounts (pam_exec runs check-login with the password on
# its standard input), so tests make accounts without touching the machine.
write_pam_config() {
  mkdir -p "$SANDBOX_DIR/pam"
  : >"$SANDBOX_DIR/pam/logins"
  chmod 0600 "$SANDBOX_DIR/pam/logins"
  cat >"$SANDBOX_DIR/pam/cups" <<EOF
auth required pam_exec.so expose_authtok quiet $SANDBOX_DIR/bin/check-login $SANDBOX_DIR/pam/logins
auth optional pam_permit.so
account required pam_permit.so
session optional pam_permit.so
EOF
}

# The SANE test backend with an A4 colour picture; the pnm backend only
# when asked for, since it cannot scan before a file is chosen.
write_sane_config() {
  local sane=$SANDBOX_DIR/sane
  mkdir -p "$sane"
  {
    echo test
    [ "${VANTRY_SANDBOX_PNM:-0}" = 1 ] && echo pnm
  } >"$sane/dll.conf"
  cat >"$sane/test.conf" <<EOF
number_of_devices 1
mode Color
depth 8
resolution 300
test-picture "Color pattern"
geometry_min 0.0
geometry_max 297.0
geometry_quant 1.0
tl_x 0.0
tl_y 0.0
br_x 210.0
br_y 297.0
EOF
}

write_configs() {
  mkdir -p "$RUN_DIR" "$ETC_DIR/ppd" "$ETC_DIR/ssl" "$LOG_DIR" "$PRINTERS_DIR" \
    "$SANDBOX_DIR/spool/tmp" "$SANDBOX_DIR/cache" "$SANDBOX_DIR/state" \
    "$SANDBOX_DIR/home/.cups" "$SANDBOX_DIR/bin"
  install -m 0755 "$here/sandbox.d/printer-command" "$SANDBOX_DIR/bin/printer-command"
  install -m 0755 "$here/sandbox.d/check-login" "$SANDBOX_DIR/bin/check-login"
  write_pam_config
  write_dbus_config
  write_avahi_config
  write_server_bin
  write_cups_files_conf
  write_sane_config
}
