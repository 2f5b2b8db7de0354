#!/usr/bin/env bash
# Speed and memory of the tools on large seeded inputs; prints figures, checks nothing.
# Usage: bench/run.sh    (from anywhere; builds the default preset first)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
bin="$top/build"
work="$bin/bench/work"
mkdir -p "$work"
cd "$work"

runs=7

# One run of the command given, writing the new file $1: wall microseconds, then peak KiB.
timed() {
    local written=$1 start end
    shift
    rm -f "$written"
    sync
    start=$(date +%s%N)
    /usr/bin/time -f %M -o peak.txt "$@" >/dev/null
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $(cat peak.txt)"
}

# The middle one of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "hexwiden: arrays of 2-bit pixels, CR LF line ends; median of $runs runs"
for mib in 64 256; do
    "$bin/bench/makearrays" "$mib" 1 > "arrays$mib.txt"
    printf 'arrays%s.txt wide%s.txt\n' "$mib" "$mib" > answers.txt
    timed "wide$mib.txt" sh -c "'$bin/hexwiden' < answers.txt" > /dev/null
    outbytes=$(stat -c %s "wide$mib.txt")
    : > tool.txt
    : > base.txt
    for _ in $(seq "$runs"); do # interleaved, so that both see the same machine
        timed "wide$mib.txt" sh -c "'$bin/hexwiden' < answers.txt" >> tool.txt
        timed copy.txt "$bin/bench/blockcopy" "arrays$mib.txt" copy.txt "$outbytes" >> base.txt
    done
    us=$(cut -d' ' -f1 tool.txt | median)
    base=$(cut -d' ' -f1 base.txt | median)
    peak=$(cut -d' ' -f2 tool.txt | sort -n | tail -n 1)
    awk -v us="$us" -v base="$base" -v inb="$(stat -c %s "arrays$mib.txt")" -v outb="$outbytes" \
        -v peak="$peak" 'BEGIN {
        printf "  %4.0f MiB in, %4.0f MiB out: %.3f s, %4.0f MiB/s of input, %.2f times the read-and-write (%.3f s); peak memory %.1f MiB\n",
            inb / 1048576, outb / 1048576, us / 1e6, inb / 1048576 / (us / 1e6), us / base, base / 1e6, peak / 1024 }'
    rm -f "wide$mib.txt" copy.txt
done
