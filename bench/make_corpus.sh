#!/usr/bin/env bash
# Makes the photo corpus of the benchmarks from Debian's wallpaper packages:
#
#   bench/make_corpus.sh [OUT]       (OUT defaults to build/corpus, work files in build/corpus-work)
#
#   OUT/jpg/NNN_NAME.jpg   70 JPEG photographs: the 34 photographs below, taken round and round
#   OUT/bmp/NNN_NAME.bmp   the same as BMPs (40-byte information header, 24 bits a pixel)
#   OUT/gif/NNN_NAME.gif   the same as GIFs (256 colours, dithered)
#   OUT/manifest.tsv       each JPEG's package, path in the package, size and first bytes
#
# The packages are fetched with `apt-get download` (no root needed once the package lists are
# there) at the versions the figures were measured with, or the current ones when those are gone.
# Needs imagemagick for the conversions.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-build/corpus}")
WORK=$(realpath -m "${WORK:-build/corpus-work}")
COUNT=70

PACKAGES=(
    lomiri-wallpapers-16.04=20.04.0-2
    lomiri-wallpapers-20.04=20.04.0-2
    mate-backgrounds=1.26.0-1
    plasma-workspace-wallpapers=4:5.27.5-2
)

# Photographs only (no drawings or renders), 2 to 20 megapixels: package, then path inside it.
PHOTOS=(
    "lomiri-wallpapers-16.04 usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/Dragonfly_by_Bolly.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/Picture_0B_by_freespace.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/analogpattern_by_Peter_Nerlich.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/free_by_Peter_Nerlich.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/greentock_by_Peter_Nerlich.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/life_by_Aitzol_Berasategi.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg"
    "lomiri-wallpapers-16.04 usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg"
    "lomiri-wallpapers-20.04 usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/Aqua.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/Blinds.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/Garden.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/LadyBird.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/RainDrops.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/Storm.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/TwoWings.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/Wood.jpg"
    "mate-backgrounds usr/share/backgrounds/mate/nature/YellowFlower.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/BytheWater/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/ColdRipple/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/ColorfulCups/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/DarkestHour/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/FallenLeaf/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/Grey/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/Kite/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/OneStandsOut/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/Path/contents/images/2560x1600.jpg"
    "plasma-workspace-wallpapers usr/share/wallpapers/summer_1am/contents/images/2560x1600.jpg"
)

for tool in apt-get dpkg-deb convert identify; do
    command -v "$tool" > /dev/null || { echo "make_corpus: $tool is missing (make deps)" >&2; exit 1; }
done

# Fetches and unpacks each package once into WORK/unpacked/NAME.
mkdir -p "$WORK/debs" "$WORK/unpacked" "$WORK/converted"
for wanted in "${PACKAGES[@]}"; do
    name=${wanted%%=*}
    if ! compgen -G "$WORK/debs/${name}_*.deb" > /dev/null; then
        (cd "$WORK/debs" && { apt-get download -q "$wanted" || apt-get download -q "$name"; })
    fi
    if [ ! -d "$WORK/unpacked/$name" ]; then
        debs=("$WORK/debs/${name}"_*.deb)
        dpkg-deb -x "${debs[0]}" "$WORK/unpacked/$name"
    fi
done

# A short name for a photograph: its file name, or for the Plasma ones (all "2560x1600.jpg") the
# name of the wallpaper's folder.
short_name() {
    case $1 in
    usr/share/wallpapers/*) cut -d/ -f4 <<< "$1" ;;
    *) basename "$1" .jpg ;;
    esac
}

# Each photograph is converted once; a GIF of a large photograph takes a while.
for photo in "${PHOTOS[@]}"; do
    read -r package path <<< "$photo"
    name=$(short_name "$path")
    source="$WORK/unpacked/$package/$path"
    [ -f "$source" ] || { echo "make_corpus: $package has no $path" >&2; exit 1; }
    cp "$source" "$WORK/converted/$name.jpg"
    [ -f "$WORK/converted/$name.bmp" ] || convert "$source" "BMP3:$WORK/converted/$name.bmp"
    [ -f "$WORK/converted/$name.gif" ] || convert "$source" "$WORK/converted/$name.gif"
done

rm -rf "$OUT"
mkdir -p "$OUT/jpg" "$OUT/bmp" "$OUT/gif"
printf 'file\tpackage\tpath\twidth\theight\tbytes\tfirst_16_bytes\n' > "$OUT/manifest.tsv"
for ((i = 0; i < COUNT; i++)); do
    read -r package path <<< "${PHOTOS[i % ${#PHOTOS[@]}]}"
    name=$(short_name "$path")
    stem=$(printf '%03d_%s' $((i + 1)) "$name")
    for kind in jpg bmp gif; do
        cp "$WORK/converted/$name.$kind" "$OUT/$kind/$stem.$kind"
    done
    jpeg="$OUT/jpg/$stem.jpg"
    read -r width height < <(identify -format '%w %h\n' "$jpeg" 2>/dev/null)
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$stem.jpg" "$package" "$path" "$width" "$height" \
        "$(stat -c %s "$jpeg")" "$(od -An -tx1 -N16 "$jpeg" | tr -d ' \n')" >> "$OUT/manifest.tsv"
done

echo "corpus in $OUT: $COUNT pictures each as jpg, bmp and gif, from ${#PHOTOS[@]} photographs"
