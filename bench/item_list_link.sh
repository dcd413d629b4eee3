#!/usr/bin/env bash
# Times GET api/v1/item of a 50,000-item shop to the last byte, plain and gzip, over loopback and
# through a rate-limited link: two network namespaces joined by a veth pair, the server's side
# limited by a token bucket (tc tbf) to 100 and then 30 Mbit/s. The namespaces have only their own
# loopback and the veth pair, so no traffic leaves them. Needs root, ip, tc, curl and jq.
#
#   bench/item_list_link.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR is a Release build with -DBACKOFFICE_BENCH=ON (default build-release) holding
# server/backoffice-server and bench/server_seed. RUNS requests per case (default 7), median shown.
set -euo pipefail
shopt -s inherit_errexit

BUILD=${1:-build-release}
RUNS=${2:-7}
ITEMS=50000
SERVER_BIN=$BUILD/server/backoffice-server
SEED_BIN=$BUILD/bench/server_seed
PORT=8080
SERVER_IP=10.213.0.1
CLIENT_IP=10.213.0.2
NS_SERVER=bo-bench-srv-$$
NS_CLIENT=bo-bench-cli-$$
VETH_SERVER=bosrv$$
VETH_CLIENT=bocli$$

[[ $(id -u) == 0 ]] || { echo "item_list_link.sh: needs root (network namespaces, tc)" >&2; exit 2; }
for tool in ip tc curl jq; do
    command -v "$tool" >/dev/null || { echo "item_list_link.sh: $tool is missing" >&2; exit 2; }
done
for bin in "$SERVER_BIN" "$SEED_BIN"; do
    [[ -x $bin ]] || { echo "item_list_link.sh: $bin not built" >&2; exit 2; }
done
[[ $RUNS =~ ^[1-9][0-9]?$ ]] || { echo "item_list_link.sh: RUNS is 1 to 99" >&2; exit 2; }

DATA=$(mktemp -d /tmp/bo-item-link.XXXXXX)
SERVER_PID=

cleanup() {
    if [[ -n $SERVER_PID ]]; then
        kill "$SERVER_PID" 2>/dev/null || true
        wait "$SERVER_PID" 2>/dev/null || true
    fi
    # Deleting a namespace deletes its end of the veth pair, and with it the other end.
    ip netns del "$NS_SERVER" 2>/dev/null || true
    ip netns del "$NS_CLIENT" 2>/dev/null || true
    rm -rf "$DATA"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

in_server() { ip netns exec "$NS_SERVER" "$@"; }
in_client() { ip netns exec "$NS_CLIENT" "$@"; }

echo "seeding $ITEMS items ..." >&2
"$SEED_BIN" "$DATA" "$ITEMS" >&2

ip netns add "$NS_SERVER"
ip netns add "$NS_CLIENT"
ip link add "$VETH_SERVER" netns "$NS_SERVER" type veth peer name "$VETH_CLIENT" netns "$NS_CLIENT"
in_server ip link set lo up
in_client ip link set lo up
in_server ip addr add "$SERVER_IP/24" dev "$VETH_SERVER"
in_client ip addr add "$CLIENT_IP/24" dev "$VETH_CLIENT"
in_server ip link set "$VETH_SERVER" up
in_client ip link set "$VETH_CLIENT" up

# 0.0.0.0 inside the server's namespace: its loopback and its veth end, nothing else. Started by
# ip netns exec directly (it execs), so $! is the server itself.
ip netns exec "$NS_SERVER" "$SERVER_BIN" --listen "0.0.0.0:$PORT" --data "$DATA" >"$DATA/server.log" 2>&1 &
SERVER_PID=$!

LOOPBACK_URL=http://127.0.0.1:$PORT
LINK_URL=http://$SERVER_IP:$PORT

ready=
for _ in $(seq 100); do
    if in_server curl -s -o /dev/null --max-time 1 "$LOOPBACK_URL/"; then ready=1; break; fi
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
done
[[ -n $ready ]] || { echo "item_list_link.sh: the server did not start" >&2; cat "$DATA/server.log" >&2; exit 1; }

password=$(awk '$1 == "admin" { print $2 }' "$DATA/demo-logins.txt")
TOKEN=$(in_server curl -s --max-time 30 -H 'Content-Type: application/json' \
    -d "$(jq -cn --arg p "$password" '{user_id: "admin", password: $p}')" \
    "$LOOPBACK_URL/api/auth/login" | jq -r .access_token)
[[ -n $TOKEN && $TOKEN != null ]] || { echo "item_list_link.sh: login failed" >&2; exit 1; }

# One request to the last byte: "seconds bytes-on-the-wire". With --compressed curl sends
# Accept-Encoding with gzip and decodes the answer, as the client does.
fetch() { # where(in_server|in_client) url plain|gzip
    local where=$1 url=$2 mode=$3 extra=()
    [[ $mode == gzip ]] && extra=(--compressed)
    "$where" curl -sS -o /dev/null --max-time 60 "${extra[@]}" -H "Authorization: Bearer $TOKEN" \
        -w '%{http_code} %{time_total} %{size_download}\n' "$url/api/v1/item" |
        awk '$1 != 200 { print "item_list_link.sh: HTTP " $1 > "/dev/stderr"; exit 1 } { print $2, $3 }'
}

# Median seconds and the bytes of RUNS requests, after one warming request (the data does not
# change, so every timed request is served from the answer cache).
measure() { # where url mode
    fetch "$@" >/dev/null
    local lines
    lines=$(for _ in $(seq "$RUNS"); do fetch "$@"; done)
    local bytes
    bytes=$(head -n1 <<<"$lines" | cut -d' ' -f2)
    cut -d' ' -f1 <<<"$lines" | sort -g | awk -v n="$RUNS" -v b="$bytes" \
        '{ t[NR] = $1 } END { printf "%.3f s (%.2f MB)", t[int((n + 1) / 2)], b / 1e6 }'
}

row() { # label where url
    local plain gzip
    plain=$(measure "$2" "$3" plain)
    gzip=$(measure "$2" "$3" gzip)
    printf '| %s | %s | %s |\n' "$1" "$plain" "$gzip"
}

echo "GET api/v1/item, $ITEMS items, median of $RUNS requests to the last byte, data unchanged"
echo "| link | plain | gzip (level 1) |"
echo "|---|---|---|"
row loopback in_server "$LOOPBACK_URL"
for rate in 100mbit 30mbit; do
    in_server tc qdisc replace dev "$VETH_SERVER" root tbf rate "$rate" burst 64kb latency 100ms
    row "veth, tbf $rate" in_client "$LINK_URL"
done
