#!/usr/bin/env bash
# Runs the README's safe broker as written: its certificate commands, its mosquitto settings and access
# list, its passwords, then Debian's mosquitto started as Debian starts it (as root, it runs on as the
# user mosquitto). Only the places change: a folder of its own for /etc/mosquitto, localhost for
# broker.example, a free port for 8883. Then the console may publish the board, and a viewer may read
# it but not write it.
# Usage: tests/mirror/readme-broker.sh README.md
set -euo pipefail
readme=$1
for tool in mosquitto mosquitto_passwd mosquitto_pub mosquitto_sub openssl python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d)
broker=
cleanup() {
  [ -n "$broker" ] && kill "$broker" 2>/dev/null && wait "$broker" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Like /etc: the broker's user may pass through.
chmod 755 "$work"
etc=$work/etc/mosquitto
mkdir -p "$etc/conf.d" "$etc/certs"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# The fenced block of the README whose first line is $1, with the places of this test.
block() {
  awk -v first="$1" '
    /^```/ { if (inside) exit; fence = 1; next }
    fence && $0 == first { inside = 1 }
    { fence = 0 }
    inside { print }
  ' "$readme" | sed -e "s|/etc/mosquitto|$etc|g" -e "s|broker\.example|localhost|g" -e "s|8883|$port|g"
}
# The commands as root runs them; another user runs them without sudo, and owns what they make.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    sed -e 's/^sudo //' -e 's/&& sudo /\&\& /'
  else
    sed -e 's/^sudo //' -e 's/&& sudo /\&\& /' -e 's/chown root:mosquitto [^ ]* && //'
  fi
}

certificates=$(block "# Certificates, as root")
settings=$(block "# /etc/mosquitto/conf.d/nubara.conf")
acl=$(block "# /etc/mosquitto/nubara.acl")
[ -n "$certificates" ] && [ -n "$settings" ] && [ -n "$acl" ] || { echo "the README's blocks are missing"; exit 1; }
(echo "$certificates" | as_root | bash -e) >"$work/certificates.log" 2>&1 ||
  { cat "$work/certificates.log"; echo "the certificate commands fail"; exit 1; }
echo "$settings" >"$etc/conf.d/nubara.conf"
echo "$acl" >"$etc/nubara.acl"

# The password commands, with the passwords typed in.
commands=$(awk '/^```/ { inside = !inside; next } inside && /^sudo .*\/etc\/mosquitto\/passwd/ { print }' "$readme" |
  sed -e "s|/etc/mosquitto|$etc|g" -e 's/ *#.*$//' | as_root)
while IFS= read -r command; do
  if [[ $command == *mosquitto_passwd* ]]; then
    user=${command##* }
    printf '%s\n%s\n' "pw-$user" "pw-$user" | bash -c "$command" >/dev/null
  else
    bash -c "$command"
  fi
done <<<"$commands"

# Debian's /etc/mosquitto/mosquitto.conf without its pid file and persistence (places of the system),
# its log on standard error.
cat >"$etc/mosquitto.conf" <<CONF
persistence false
log_dest stderr
include_dir $etc/conf.d
CONF
mosquitto -c "$etc/mosquitto.conf" 2>"$work/broker.log" &
broker=$!
# Ready once it says it runs; an error or its end first is a failure.
for _ in $(seq 600); do
  grep -q " running" "$work/broker.log" && break
  grep -q "Error" "$work/broker.log" && break
  kill -0 "$broker" 2>/dev/null || break
  sleep 0.1
done
grep -q " running" "$work/broker.log" && ! grep -q "Error" "$work/broker.log" ||
  { cat "$work/broker.log"; echo "the README's broker does not start"; exit 1; }
if [ "$(id -u)" -eq 0 ]; then
  owner=$(ps -o user= -p "$broker" | tr -d ' ')
  [ "$owner" = mosquitto ] || { echo "the broker runs as $owner, not as mosquitto"; exit 1; }
fi

tls=(-h localhost -p "$port" --cafile "$etc/certs/ca.pem")
read_board() {
  mosquitto_sub "${tls[@]}" -u viewer -P pw-viewer -t bus1/state -C 1 -W 20
}
mosquitto_pub "${tls[@]}" -u console -P pw-console -t bus1/state -r -m console-board
[ "$(read_board)" = console-board ] || { echo "the viewer does not read the console's board"; exit 1; }
# A viewer's publishing is dropped by the access list; the board read after it is still the console's.
mosquitto_pub "${tls[@]}" -u viewer -P pw-viewer -t bus1/state -r -m forged || true
mosquitto_pub "${tls[@]}" -u console -P pw-console -t bus1/mark -m after
[ "$(read_board)" = console-board ] || { echo "a viewer could write the board"; exit 1; }
if mosquitto_pub "${tls[@]}" -u viewer -P wrong -t bus1/state -m x 2>/dev/null; then
  echo "a wrong password is let in"; exit 1
fi
echo "the README's broker starts and keeps its access list"
