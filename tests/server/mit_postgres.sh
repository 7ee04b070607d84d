#!/usr/bin/env bash
# Runs a command with a PostgreSQL cluster of its own: initdb in a temporary
# folder, the server on a Unix socket there only (no TCP port), run as an
# unprivileged user (nobody when started as root), removed at the end.
#   mit_postgres.sh PROGRAM [ARGS...]     QUORVANE_PG_URL names the cluster
set -euo pipefail
BIN=$(dirname "$(command -v initdb 2>/dev/null || ls -d /usr/lib/postgresql/*/bin/initdb | sort -V | tail -1)")
ORDNER=$(mktemp -d /tmp/quorvane-pg-XXXXXX)
als() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
[ "$(id -u)" -eq 0 ] && chown nobody "$ORDNER"
aufraeumen() {
  als "$BIN/pg_ctl" -D "$ORDNER/daten" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$ORDNER"
}
trap aufraeumen EXIT
als "$BIN/initdb" -D "$ORDNER/daten" -U postgres -A trust -E UTF8 --no-sync >"$ORDNER/initdb.log" 2>&1 \
  || { cat "$ORDNER/initdb.log"; exit 1; }
als "$BIN/pg_ctl" -D "$ORDNER/daten" -l "$ORDNER/server.log" -w \
  -o "-c listen_addresses='' -k $ORDNER -c fsync=on -c max_connections=200" start >/dev/null \
  || { cat "$ORDNER/server.log"; exit 1; }
export QUORVANE_PG_URL="postgresql://postgres@/postgres?host=$ORDNER"
"$@"
