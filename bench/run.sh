#!/usr/bin/env bash
# Speed and memory of the tools on large seeded inputs; prints figures, checks nothing.
# Usage: bench/run.sh    (from anywhere; builds the default preset first)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
work="$top/build/bench/work"
mkdir -p "$work"
cd "$work"

# Wall microseconds of the command given, best of five, each run writing a new file
# $written; the command's peak memory in KiB into peak.txt.
measure() {
    local written=$1 best="" start end took
    shift
    for _ in 1 2 3 4 5; do
        rm -f "$written"
        sync
        start=$(date +%s%N)
        /usr/bin/time -f %M -o peak.txt "$@" >/dev/null
        end=$(date +%s%N)
        took=$(( (end - start) / 1000 ))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    echo "$best"
}

echo "hexwiden"
for mib in 64 256; do
    "$top/build/bench/makearrays" "$mib" 1 > "arrays$mib.txt"
    printf 'arrays%s.txt wide%s.txt\n' "$mib" "$mib" > answers.txt
    us=$(measure "wide$mib.txt" sh -c "'$top/build/hexwiden' < answers.txt")
    tool_peak=$(cat peak.txt)
    inbytes=$(stat -c %s "arrays$mib.txt")
    outbytes=$(stat -c %s "wide$mib.txt")
    base_us=$(measure copy.txt "$top/build/bench/blockcopy" "arrays$mib.txt" copy.txt "$outbytes")
    awk -v us="$us" -v base="$base_us" -v inb="$inbytes" -v outb="$outbytes" -v mib="$mib" \
        -v peak="$tool_peak" 'BEGIN {
        printf "  %3d MiB in, %4d MiB out: %s s, %.0f MiB/s of input, %.2f times the read-and-write (%s s), peak memory %.1f MiB\n",
            mib, outb / 1048576, us / 1e6, inb / 1048576 / (us / 1e6), us / base, base / 1e6, peak / 1024 }'
    rm -f "wide$mib.txt" copy.txt
done
