#!/usr/bin/env bash
# Speed and memory of the tools on large seeded inputs; prints figures, checks nothing.
# Usage: bench/run.sh [hexwiden|nibdump]    (from anywhere; builds the default preset
# first; both tools if none is named). Needs /usr/bin/time and, for nibdump, xxd.
set -euo pipefail
which="${1:-all}"
for tool in /usr/bin/time $([ "$which" = hexwiden ] || echo xxd); do
    command -v "$tool" >/dev/null || { echo "bench/run.sh needs $tool: apt-get install -y time xxd" >&2; exit 1; }
done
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

if [ "$which" != nibdump ]; then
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
fi

if [ "$which" != hexwiden ]; then
echo "nibdump: bitmaps of random pixels of 16 colours; median of $runs runs"
for bitmap in "8192 4" "8191 4" "8192 8" "8192 rle4"; do
    read -r width form <<< "$bitmap"
    height=8192
    name="pixels$width-$form"
    "$bin/bench/makebitmap" "$width" "$height" 1 "$form" > "$name.bmp"
    printf '%s.bmp %s.txt\n' "$name" "$name" > answers.txt
    timed "$name.txt" sh -c "'$bin/nibdump' < answers.txt" > /dev/null
    inbytes=$(stat -c %s "$name.bmp")
    outbytes=$(stat -c %s "$name.txt")
    : > tool.txt
    : > xxd.txt
    : > base.txt
    : > copy.txt
    for _ in $(seq "$runs"); do
        timed "$name.txt" sh -c "'$bin/nibdump' < answers.txt" >> tool.txt
        timed xxd.out xxd -i "$name.bmp" xxd.out >> xxd.txt
        timed rw.out "$bin/bench/blockcopy" "$name.bmp" rw.out "$outbytes" >> base.txt
        timed rw.out "$bin/bench/blockcopy" "$name.bmp" rw.out "$inbytes" >> copy.txt
    done
    us=$(cut -d' ' -f1 tool.txt | median)
    xxd=$(cut -d' ' -f1 xxd.txt | median)
    base=$(cut -d' ' -f1 base.txt | median)
    copy=$(cut -d' ' -f1 copy.txt | median)
    peak=$(cut -d' ' -f2 tool.txt | sort -n | tail -n 1)
    pixelbytes=$(( (width + 7) / 8 * 4 * height ))
    awk -v w="$width" -v h="$height" -v form="$form" -v us="$us" -v xxd="$xxd" -v base="$base" -v copy="$copy" \
        -v inb="$inbytes" -v outb="$outbytes" -v peak="$peak" -v pix="$pixelbytes" 'BEGIN {
        printf "  %d x %d, %s, %.0f MiB in, %.0f MiB out: %.3f s, %4.0f MiB/s of input\n", w, h, form == "rle4" ? "RLE4" : form " bits", inb / 1048576, outb / 1048576, us / 1e6, inb / 1048576 / (us / 1e6)
        printf "    xxd -i takes %.2f times as long (%.3f s)\n", xxd / us, xxd / 1e6
        printf "    %.2f times reading the bitmap and writing as many bytes as nibdump (%.3f s)\n", us / base, base / 1e6
        printf "    %.2f times copying the bitmap (%.3f s)\n", us / copy, copy / 1e6
        printf "    peak memory %.1f MiB: the %.1f MiB of 4-bit pixels plus %.1f MiB\n", peak / 1024, pix / 1048576, peak / 1024 - pix / 1048576 }'
    rm -f "$name.txt" xxd.out rw.out
done
fi
