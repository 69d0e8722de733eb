#!/usr/bin/env bash
# The windows' screenshots show what they should: every picture the three screenshot programs write is not
# blank (many colours, none covering nearly all of it), and the pictures that show data hold it: the two
# spectrum curves in their colours, the phantom schematic's materials, the result images in many grey
# levels with their red profiles, the spectra view's curves. Usage: screenshots_look_test.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
command -v convert >/dev/null || { echo "skip: ImageMagick's convert is missing"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The desktop-sized offscreen screen the suites use (ctest sets it), else the plain offscreen one.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for program in tubegen/tubegen_screenshots frontend/frontend_screenshots frontend/viewer_screenshots; do
    "$build/tests/$program" "$out" >/dev/null 2>&1 || { echo "FAIL $program did not write its pictures"; exit 1; }
done
cd "$out"
failed=0
fail() { echo "FAIL $*"; failed=1; }

# Pixels of one colour ("rgb(r,g,b)") in a picture, or in a region of it (WxH+X+Y).
pixels() {
    convert "$1" ${3:+-crop "$3"} -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# Not blank: a window with text and frames has hundreds of colours, and its commonest one covers less
# than 90 % of it (a picture of one colour, or a window that failed to paint, would not).
for picture in *.png; do
    colours=$(convert "$picture" -format %k info:)
    commonest=$(convert "$picture" -format %c histogram:info:- | sort -rn | head -n 1 | awk '{ print $1 + 0 }')
    read -r width height < <(identify -format '%w %h' "$picture")
    area=$((width * height))
    [ "$colours" -ge 100 ] || fail "$picture: $colours colours"
    [ $((commonest * 10)) -lt $((area * 9)) ] || fail "$picture: one colour covers $commonest of $area pixels"
done
[ "$(ls *.png | wc -l)" -ge 19 ] || fail "only $(ls *.png | wc -l) pictures"

# expect PICTURE COLOUR AT_LEAST [REGION]: at least that many pixels of the colour.
expect() {
    local n
    n=$(pixels "$1" "$2" "${4:-}")
    [ "$n" -ge "$3" ] || fail "$1: $n pixels of $2${4:+ in $4}, expected at least $3"
}
# expect_at_most PICTURE COLOUR AT_MOST
expect_at_most() {
    local n
    n=$(pixels "$1" "$2")
    [ "$n" -le "$3" ] || fail "$1: $n pixels of $2, expected at most $3"
}
# The spectrum window: no curve before a computation; a blue and a red curve after two.
expect_at_most tubegen_form2_start.png 'rgb(0,0,255)' 200
expect_at_most tubegen_form2_start.png 'rgb(255,0,0)' 200
expect tubegen_form2_two_curves.png 'rgb(0,0,255)' 2000
expect tubegen_form2_two_curves.png 'rgb(255,0,0)' 1000
# The phantom schematic: water, bone and lung in their fills.
expect frontend_form4_schematic.png 'rgb(120,180,230)' 50000
expect frontend_form4_schematic.png 'rgb(250,200,210)' 10000
expect frontend_form4_schematic.png 'rgb(240,225,140)' 10000
# The result viewer: black images until "OK"; then three images in many grey levels and red profiles.
images=1200x400+210+35
[ "$(convert frontend_form1_chosen.png -crop $images -format %k info:)" -le 4 ] ||
    fail "frontend_form1_chosen.png: images drawn before OK"
for picture in frontend_form1_profiles.png frontend_form1_chest.png; do
    greys=$(convert "$picture" -crop $images -format %k info:)
    [ "$greys" -ge 100 ] || fail "$picture: $greys grey levels in the images"
done
expect frontend_form1_profiles.png 'rgb(255,0,0)' 5000
# The spectra view: the curves of the spectra in red, blue and magenta.
expect frontend_form6_spectra.png 'rgb(255,0,0)' 2000
expect frontend_form6_spectra.png 'rgb(0,0,255)' 1500
expect frontend_form6_spectra.png 'rgb(255,0,255)' 1000

[ $failed -eq 0 ] && echo "ok   $(ls *.png | wc -l) pictures looked at"
exit $failed
