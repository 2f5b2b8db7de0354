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

# The median, least and greatest of the numbers on standard input.
spread() { sort -g | awk '{ v[NR] = $1 } END { printf "%s %s %s\n", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

# The ratios of the times in the first column of files $1 and $2, round by round.
ratios() { paste -d' ' "$1" "$2" | awk '{ printf "%.4f\n", $1 / $3 }'; }

# The figures of the rounds in files $1 (the tool's) and $2 (the baseline's): the
# medians us and base, the ratio's median, least and most, and the tool's peak.
summarise() {
    read -r us _ _ <<< "$(cut -d' ' -f1 "$1" | spread)"
    read -r base _ _ <<< "$(cut -d' ' -f1 "$2" | spread)"
    read -r ratio least most <<< "$(ratios "$1" "$2" | spread)"
    read -r _ _ peak <<< "$(cut -d' ' -f2 "$1" | spread)"
}

# The kernel's copy of the file $1 into a buffer at a 64-byte boundary and 16 bytes past
# one (where new[] puts a block), interleaved: the two medians in ms and their ratio.
readplaces() {
    : > inplace.txt
    : > offplace.txt
    for _ in $(seq "$runs"); do
        "$bin/bench/readinto" "$1" 0 >> inplace.txt
        "$bin/bench/readinto" "$1" 16 >> offplace.txt
    done
    read -r inplace _ _ <<< "$(spread < inplace.txt)"
    read -r offplace _ _ <<< "$(spread < offplace.txt)"
    awk -v a="$inplace" -v b="$offplace" -v f="$1" 'BEGIN {
        printf "  the kernel reading %s: %.1f ms into a buffer at a 64-byte boundary, %.1f ms 16 bytes past one (%.2f times); the tools read where the file offset puts the bytes\n", f, a / 1e3, b / 1e3, b / a }'
    rm -f inplace.txt offplace.txt
}

if [ "$which" != nibdump ]; then
echo "hexwiden: arrays of 2-bit pixels, CR LF line ends; $runs rounds, median (least-greatest)"
for mib in 64 256; do
    "$bin/bench/makearrays" "$mib" 1 > "arrays$mib.txt"
    printf 'arrays%s.txt wide%s.txt\n' "$mib" "$mib" > answers.txt
    if [ "$mib" = 64 ]; then readplaces "arrays$mib.txt"; fi
    timed "wide$mib.txt" sh -c "'$bin/hexwiden' < answers.txt" > /dev/null
    outbytes=$(stat -c %s "wide$mib.txt")
    : > tool.txt
    : > base.txt
    for _ in $(seq "$runs"); do # interleaved, so that both see the same machine
        timed "wide$mib.txt" sh -c "'$bin/hexwiden' < answers.txt" >> tool.txt
        timed copy.txt "$bin/bench/blockcopy" "arrays$mib.txt" copy.txt "$outbytes" >> base.txt
    done
    summarise tool.txt base.txt
    awk -v us="$us" -v base="$base" -v ratio="$ratio" -v least="$least" -v most="$most" \
        -v inb="$(stat -c %s "arrays$mib.txt")" -v outb="$outbytes" -v peak="$peak" 'BEGIN {
        printf "  %4.0f MiB in, %4.0f MiB out: %.3f s, %4.0f MiB/s of input; %.2f (%.2f-%.2f) times the read-and-write (%.3f s); peak memory %.1f MiB\n",
            inb / 1048576, outb / 1048576, us / 1e6, inb / 1048576 / (us / 1e6), ratio, least, most, base / 1e6, peak / 1024 }'
    rm -f "wide$mib.txt" copy.txt
done
# The same arrays as a C source file, read with --c-source, against the array file's
# reading of the same file.
"$bin/bench/makearrays" 64 1 c > source64.c
: > tool.txt
: > base.txt
for _ in $(seq "$runs"); do
    timed wide64.c "$bin/hexwiden" --c-source source64.c -o wide64.c >> tool.txt
    timed array64.c "$bin/hexwiden" source64.c -o array64.c >> base.txt
done
summarise tool.txt base.txt
awk -v us="$us" -v base="$base" -v ratio="$ratio" -v least="$least" -v most="$most" -v peak="$peak" \
    -v inb="$(stat -c %s source64.c)" 'BEGIN {
    printf "  --c-source, %4.0f MiB in: %.3f s, %4.0f MiB/s of input; %.2f (%.2f-%.2f) times the array file'"'"'s reading of the same file (%.3f s); peak memory %.1f MiB\n",
        inb / 1048576, us / 1e6, inb / 1048576 / (us / 1e6), ratio, least, most, base / 1e6, peak / 1024 }'
rm -f source64.c wide64.c array64.c copy.txt
fi

if [ "$which" != hexwiden ]; then
echo "nibdump: bitmaps of random pixels of 16 colours; $runs rounds, median (least-greatest)"
# Width, height, form; xxd -i runs beside nibdump on the one marked.
for bitmap in "4096 4096 4" "8192 8192 4 xxd" "8191 8192 4" "16384 16384 4" "8192 8192 8" \
              "8192 8192 rle4" "8192 8192 rle8"; do
    read -r width height form withxxd <<< "$bitmap"
    name="pixels$width-$height-$form"
    "$bin/bench/makebitmap" "$width" "$height" 1 "$form" > "$name.bmp"
    printf '%s.bmp %s.txt\n' "$name" "$name" > answers.txt
    timed "$name.txt" sh -c "'$bin/nibdump' < answers.txt" > /dev/null
    inbytes=$(stat -c %s "$name.bmp")
    outbytes=$(stat -c %s "$name.txt")
    : > tool.txt
    : > base.txt
    : > xxd.txt
    for _ in $(seq "$runs"); do
        timed "$name.txt" sh -c "'$bin/nibdump' < answers.txt" >> tool.txt
        timed rw.out "$bin/bench/blockcopy" "$name.bmp" rw.out "$outbytes" >> base.txt
        if [ -n "${withxxd:-}" ]; then
            timed xxd.out xxd -i "$name.bmp" xxd.out >> xxd.txt
        fi
    done
    summarise tool.txt base.txt
    case "$form" in
        rle4) path="RLE4, decoded a row at a time" ;;
        rle8) path="RLE8, decoded a row at a time" ;;
        *) path="$form bits, streamed from the file" ;;
    esac
    awk -v w="$width" -v h="$height" -v path="$path" -v us="$us" -v base="$base" \
        -v ratio="$ratio" -v least="$least" -v most="$most" \
        -v inb="$inbytes" -v outb="$outbytes" -v peak="$peak" 'BEGIN {
        printf "  %d x %d, %s, %.0f MiB in, %.0f MiB out: %.3f s, %4.0f MiB/s of input\n", w, h, path, inb / 1048576, outb / 1048576, us / 1e6, inb / 1048576 / (us / 1e6)
        printf "    %.2f (%.2f-%.2f) times reading the bitmap and writing as many bytes (%.3f s); peak memory %.1f MiB\n", ratio, least, most, base / 1e6, peak / 1024 }'
    if [ -n "${withxxd:-}" ]; then
        read -r xratio xleast xmost <<< "$(ratios xxd.txt tool.txt | spread)"
        read -r xxd _ _ <<< "$(cut -d' ' -f1 xxd.txt | spread)"
        awk -v r="$xratio" -v l="$xleast" -v m="$xmost" -v xxd="$xxd" 'BEGIN {
            printf "    xxd -i takes %.1f (%.1f-%.1f) times as long (%.3f s)\n", r, l, m, xxd / 1e6 }'
    fi
    rm -f "$name.txt" xxd.out rw.out "$name.bmp"
done

echo "nibdump: PNG files of random pixels of 16 colours (zlib's fastest level); $runs rounds,"
echo "  median (least-greatest), against reading the file and writing as many bytes"
for png in "8192 8192 palette4" "8192 8192 rgb" "16384 16384 palette4" "16384 16384 rgb"; do
    read -r width height form <<< "$png"
    name="png$width-$height-$form"
    "$bin/bench/makepng" "$width" "$height" 1 "$form" > "$name.png"
    "$bin/nibdump" -o "$name.txt" "$name.png"
    inbytes=$(stat -c %s "$name.png")
    outbytes=$(stat -c %s "$name.txt")
    : > tool.txt
    : > base.txt
    for _ in $(seq "$runs"); do
        timed "$name.txt" "$bin/nibdump" -o "$name.txt" "$name.png" >> tool.txt
        timed rw.out "$bin/bench/blockcopy" "$name.png" rw.out "$outbytes" >> base.txt
    done
    summarise tool.txt base.txt
    case "$form" in
        palette4) path="4-bit palette, decoded twice a row at a time" ;;
        *) path="RGB, its palette made as it is decoded once, a row at a time" ;;
    esac
    awk -v w="$width" -v h="$height" -v path="$path" -v us="$us" -v base="$base" \
        -v ratio="$ratio" -v least="$least" -v most="$most" \
        -v inb="$inbytes" -v outb="$outbytes" -v peak="$peak" 'BEGIN {
        printf "  %d x %d, %s, %.0f MiB in, %.0f MiB out: %.3f s\n", w, h, path, inb / 1048576, outb / 1048576, us / 1e6
        printf "    %.2f (%.2f-%.2f) times reading the file and writing as many bytes (%.3f s); peak memory %.1f MiB\n", ratio, least, most, base / 1e6, peak / 1024 }'
    rm -f "$name.txt" rw.out "$name.png"
done

echo "nibdump: colour displays, 8192 x 8192, -o FILE; $runs rounds, median (least-greatest),"
echo "  against decoding the same file with the same library and writing as many bytes"
"$bin/bench/makepng" 8192 8192 1 flat > flat.png
"$bin/bench/makejpeg" 8192 8192 1 > photo.jpg
# File, library, options, what the run does.
for run in "flat.png png --colour=rgb565 PNG of flat art (16 colours), RGB565 words, decoded once" \
           "flat.png png --bits=4 PNG of flat art, 4-bit palette of its colours, decoded once" \
           "photo.jpg jpeg --colour=rgb565 JPEG photo (quality 90), RGB565 words, decoded once"; do
    read -r file library options what <<< "$run"
    "$bin/nibdump" $options -o colour.h "$file"
    outbytes=$(stat -c %s colour.h)
    : > tool.txt
    : > base.txt
    for _ in $(seq "$runs"); do
        # shellcheck disable=SC2086 # the options are words
        timed colour.h "$bin/nibdump" $options -o colour.h "$file" >> tool.txt
        timed rw.out "$bin/bench/decodebaseline" "$library" "$file" rw.out "$outbytes" >> base.txt
    done
    summarise tool.txt base.txt
    awk -v what="$what" -v us="$us" -v base="$base" -v ratio="$ratio" -v least="$least" \
        -v most="$most" -v inb="$(stat -c %s "$file")" -v outb="$outbytes" -v peak="$peak" 'BEGIN {
        printf "  %s, %.0f MiB in, %.0f MiB out: %.3f s\n", what, inb / 1048576, outb / 1048576, us / 1e6
        printf "    %.2f (%.2f-%.2f) times decoding it and writing as many bytes (%.3f s); peak memory %.1f MiB\n", ratio, least, most, base / 1e6, peak / 1024 }'
done
rm -f flat.png photo.jpg colour.h rw.out

echo "nibdump: frames, -o FILE; $runs rounds, median (least-greatest)"
"$bin/bench/makegif" 480 270 200 1 > frames.gif
"$bin/nibdump" --colour=rgb565 -o frames.h frames.gif
outbytes=$(stat -c %s frames.h)
: > tool.txt
: > base.txt
for _ in $(seq "$runs"); do
    timed frames.h "$bin/nibdump" --colour=rgb565 -o frames.h frames.gif >> tool.txt
    timed rw.out "$bin/bench/decodebaseline" gif frames.gif rw.out "$outbytes" >> base.txt
done
summarise tool.txt base.txt
awk -v us="$us" -v base="$base" -v ratio="$ratio" -v least="$least" -v most="$most" \
    -v inb="$(stat -c %s frames.gif)" -v outb="$outbytes" -v peak="$peak" 'BEGIN {
    printf "  a GIF of 200 frames of 480 x 270 (a band redrawn each), RGB565 words, %.1f MiB in, %.0f MiB out: %.3f s\n", inb / 1048576, outb / 1048576, us / 1e6
    printf "    %.2f (%.2f-%.2f) times giflib decoding it and writing as many bytes (%.3f s); peak memory %.1f MiB (two screens: %.1f MiB)\n", ratio, least, most, base / 1e6, peak / 1024, 2 * 480 * 270 * 4 / 1048576 }'
rm -f frames.gif frames.h rw.out
echo "  an 8192 x 8192 bitmap of 16 colours, 4 bits: each round the picture whole, then cut"
echo "  or turned, and their ratio"
"$bin/bench/makebitmap" 8192 8192 1 4 > sheet.bmp
for options in "--frames=64x64" "--rotate=90" "--rotate=180" "--rotate=270" \
               "--flip=horizontal" "--flip=vertical"; do
    : > tool.txt
    : > whole.txt
    for _ in $(seq "$runs"); do
        timed whole.h "$bin/nibdump" -o whole.h sheet.bmp >> whole.txt
        # shellcheck disable=SC2086 # the options are words
        timed turned.h "$bin/nibdump" $options -o turned.h sheet.bmp >> tool.txt
    done
    summarise tool.txt whole.txt
    awk -v options="$options" -v us="$us" -v base="$base" -v ratio="$ratio" -v least="$least" \
        -v most="$most" -v peak="$peak" 'BEGIN {
        printf "  %-18s %.3f s, %.2f (%.2f-%.2f) times the whole picture (%.3f s); peak %.1f MiB\n", options, us / 1e6, ratio, least, most, base / 1e6, peak / 1024 }'
done
rm -f sheet.bmp whole.h turned.h whole.txt

# Each round the 4-bit text of bitmap $1, then the text in the form of options $2, and
# their ratio, which should stay within 2.
formratio() {
    local bitmap=$1 options=$2
    : > tool.txt
    : > fourbit.txt
    for _ in $(seq "$runs"); do # interleaved, so that both see the same machine
        timed fourbit.h "$bin/nibdump" -o fourbit.h "$bitmap" >> fourbit.txt
        # shellcheck disable=SC2086 # the options are words
        timed form.h "$bin/nibdump" $options -o form.h "$bitmap" >> tool.txt
    done
    summarise tool.txt fourbit.txt
    fourbit=$base
    awk -v options="$options" -v us="$us" -v fourbit="$fourbit" -v ratio="$ratio" \
        -v least="$least" -v most="$most" -v peak="$peak" -v outb="$(stat -c %s form.h)" 'BEGIN {
        printf "  %-36s %4.0f MiB out: %.3f s, %.2f (%.2f-%.2f) times the 4-bit run (%.3f s); peak %.1f MiB\n", options, outb / 1048576, us / 1e6, ratio, least, most, fourbit / 1e6, peak / 1024 }'
}

echo "nibdump: a 2-colour 8192 x 8192 bitmap (1 bit a pixel, black and white) in each form"
echo "  of pixels and for each 1-bit target; $runs rounds, median (least-greatest); each round"
echo "  the 4-bit run, then the form's, and their ratio"
"$bin/bench/makebitmap" 8192 8192 1 1 > twocolours.bmp
for options in "--bits=1" "--bits=1 --pages" "--bits=1 --row-aligned --no-invert" "--bits=8" \
               "--for=ssd1306" "--for=adafruit-gfx" "--for=xbm" "--for=epaper" \
               "--for=ssd1306 --tiles=8x8"; do
    formratio twocolours.bmp "$options"
done
echo "nibdump: a 16-colour 8192 x 8192 bitmap (4 bits a pixel) for the targets of 16 colours"
"$bin/bench/makebitmap" 8192 8192 1 4 > sixteen.bmp
for options in "--for=gba-4bpp" "--for=lvgl-i4" "--for=epaper-4grey"; do
    formratio sixteen.bmp "$options"
done
rm -f twocolours.bmp sixteen.bmp form.h fourbit.h fourbit.txt

echo "nibdump: 100 bitmaps of 1024 x 1024, 4 bits, in one text; $runs rounds, median (least-greatest)"
for i in $(seq -w 0 99); do "$bin/bench/makebitmap" 1024 1024 "$((10#$i + 1))" 4 > "many$i.bmp"; done
: > tool.txt
: > onetimes.txt
: > eachtimes.txt
for _ in $(seq "$runs"); do
    timed many.txt "$bin/nibdump" -o many.txt many*.bmp >> tool.txt
    timed one.txt "$bin/nibdump" -o one.txt many00.bmp >> onetimes.txt
    timed each.txt sh -c "for b in many*.bmp; do '$bin/nibdump' -o each.txt \"\$b\"; done" >> eachtimes.txt
done
summarise tool.txt eachtimes.txt
read -r _ _ onepeak <<< "$(cut -d' ' -f2 onetimes.txt | spread)"
awk -v us="$us" -v ratio="$ratio" -v least="$least" -v most="$most" -v peak="$peak" \
    -v onepeak="$onepeak" -v outb="$(stat -c %s many.txt)" 'BEGIN {
    printf "  %.0f MiB out: %.3f s; %.2f (%.2f-%.2f) times as long as 100 runs of one bitmap each\n", outb / 1048576, us / 1e6, ratio, least, most
    printf "    peak memory %.1f MiB; for one of the bitmaps alone %.1f MiB\n", peak / 1024, onepeak / 1024 }'
rm -f many*.bmp many.txt one.txt each.txt onetimes.txt eachtimes.txt
fi
