#!/usr/bin/env bash
# Builds a feed whose stop_times.txt is about 500 MB (about 18 MB zipped: one route of 30 stops,
# the rest trips of other routes) and reports the time and peak memory of hy3tool listing its
# routes and importing the route with its times.
# Usage: tools/measure-gtfs-memory.sh [build-dir] [stop_times MB=500]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
megabytes=${2:-500}
tool="$build/tools/hy3tool/hy3tool"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
feed="$work/feed"
mkdir "$feed"
awk -v megabytes="$megabytes" 'BEGIN {
  stops = "'"$feed"'/stops.txt"; routes = "'"$feed"'/routes.txt"; trips = "'"$feed"'/trips.txt"
  times = "'"$feed"'/stop_times.txt"
  print "stop_id,stop_name,zone_id" > stops
  for (s = 0; s < 30; s++) printf "S%d,停留所%d,Z%d\n", s, s, s > stops
  print "route_id,route_short_name,route_long_name" > routes
  print "R0,1,本線" > routes
  for (r = 1; r <= 100; r++) printf "R%d,%d,支線%d\n", r, r + 1, r > routes
  print "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled" > times
  print "route_id,trip_id" > trips
  bytes = 0; t = 0
  while (bytes < megabytes * 1000000) {
    route = t == 0 ? 0 : 1 + t % 100
    trip = sprintf("R%d_T%07d", route, t)
    print "R" route "," trip > trips
    for (s = 0; s < 30; s++) {
      clock = 6 * 3600 + (t % 600) * 60 + s * 90
      line = sprintf("%s,%02d:%02d:%02d,%02d:%02d:%02d,S%d,%d,%d", trip, clock / 3600, clock / 60 % 60, clock % 60,
                     clock / 3600, clock / 60 % 60, clock % 60, s, s + 1, s * 400)
      print line > times
      bytes += length(line) + 1
    }
    t++
  }
}'
printf 'fare_id,price\nF1,200\n' >"$feed/fare_attributes.txt"
printf 'fare_id,route_id\nF1,\n' >"$feed/fare_rules.txt"
(cd "$feed" && zip -q -9 ../feed.zip ./*.txt)
ls -l "$work/feed.zip" "$feed/stop_times.txt" | awk '{printf "%s: %.1f MB\n", $NF, $5 / 1e6}'

measure() {
  /usr/bin/time -f "%e s, peak RSS %M KiB" "$tool" "$@" 2>&1 >/dev/null | grep -v '^hy3tool: warning' | tail -1
}
echo "gtfs-routes: $(measure gtfs-routes "$work/feed.zip")"
echo "gtfs R0 with times: $(measure gtfs "$work/feed.zip" R0 "$work/1.hy3" --timetable "$work/1dia.csv")"
