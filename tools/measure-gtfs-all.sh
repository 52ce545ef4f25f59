#!/usr/bin/env bash
# Time and peak memory of hy3tool importing a whole operator: every route of a feed at once
# (gtfs FEED --all DIR) against one route with all its files (gtfs FEED ROUTE OUT.hy3 --readings
# --announcements --timetable), on the real feed of tests/data and on a generated one of 74 routes
# of 24 stops, 30 trips each and a fare rule for every pair of zones of a route.
# Usage: tools/measure-gtfs-all.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool="$build/tools/hy3tool/hy3tool"
[ -x "$tool" ] || { echo "build $tool first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
feed="$work/feed"
mkdir "$feed"
awk 'BEGIN {
  dir = "'"$feed"'"
  stops = dir "/stops.txt"; routes = dir "/routes.txt"; trips = dir "/trips.txt"; times = dir "/stop_times.txt"
  fares = dir "/fare_attributes.txt"; rules = dir "/fare_rules.txt"; names = dir "/translations.txt"
  print "stop_id,stop_name,stop_lat,stop_lon,zone_id" > stops
  print "route_id,agency_id,route_short_name,route_long_name,route_type" > routes
  print "route_id,service_id,trip_id,trip_headsign,direction_id" > trips
  print "trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,pickup_type,drop_off_type,shape_dist_traveled" > times
  print "fare_id,price,currency_type,payment_method,transfers" > fares
  print "fare_id,route_id,origin_id,destination_id,contains_id" > rules
  print "trans_id,lang,translation" > names
  for (f = 0; f < 60; f++) printf "F%d,%d,JPY,0,0\n", f, 160 + 10 * f > fares
  for (r = 1; r <= 74; r++) {
    printf "R%d,A,%d,線%d,3\n", r, r, r > routes
    for (s = 0; s < 24; s++) {
      printf "S%d_%d,停留所%d-%d,35.5,139.6,Z%d_%d\n", r, s, r, s, r, s > stops
      printf "停留所%d-%d,ja-Hrkt,ていりゅうじょ%d-%d\n", r, s, r, s > names
    }
    for (t = 0; t < 30; t++) {
      printf "R%d,平日,R%d_T%d,終点%d,0\n", r, r, t, r > trips
      for (s = 0; s < 24; s++) {
        clock = 6 * 3600 + t * 1800 + s * 120
        printf "R%d_T%d,%02d:%02d:%02d,%02d:%02d:%02d,S%d_%d,%d,終点%d,0,0,%d\n", r, t, clock / 3600, clock / 60 % 60,
               clock % 60, clock / 3600, clock / 60 % 60, clock % 60, r, s, s, r, s * 400 > times
      }
    }
    for (o = 0; o < 24; o++)
      for (d = o + 1; d < 24; d++)
        printf "F%d,R%d,Z%d_%d,Z%d_%d,\n", (d - o) * 2, r, r, o, r, d > rules
  }
}'
(cd "$feed" && zip -q -9 ../operator.zip ./*.txt)
du -b "$feed" | awk '{printf "generated feed: %.1f MB uncompressed\n", $1 / 1e6}'

# The fastest of three runs, in milliseconds, and its peak memory.
measure() {
  local best="" rss=0
  for _ in 1 2 3; do
    local start end
    # A fresh folder each run: into a folder that has them, the routes would take other numbers.
    rm -rf "$all" "$one" && mkdir "$one"
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss" "$tool" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    local ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || (( ms < best )); then best=$ms; rss=$(cat "$work/rss"); fi
  done
  echo "$best ms, peak RSS $rss KiB"
}
one="$work/one"; all="$work/all"
for zip in tests/data/gtfs-jp-sample.zip "$work/operator.zip"; do
  route=$("$tool" gtfs-routes "$zip" | head -1 | cut -f1)
  echo "$(basename "$zip"): $("$tool" gtfs-routes "$zip" | wc -l) routes"
  echo "  one route ($route):   $(measure gtfs "$zip" "$route" "$one/1.hy3" --readings "$one/readings.csv" \
    --announcements "$one/1tp.csv" --timetable "$one/1dia.csv")"
  echo "  every route (--all): $(measure gtfs "$zip" --all "$all")"
done
