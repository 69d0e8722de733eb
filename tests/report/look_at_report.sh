#!/usr/bin/env bash
# Looks at a result's report and a sweep's report as a reader would: headless Chromium loads each page, a
# script in it checks that every picture loaded and none is blank (one colour throughout), that every plot
# has a coloured curve and both axis titles, each within its axis (the plot keeps each title's width and
# the room its axis gave it in its "Axis titles" text), no text drawn cut (its "Cut texts" is empty) and
# every entry of its key within the picture under the plot (its "Key" and "Plot height" texts), that no
# table is wider than the page, and a screenshot of the page must not be blank;
# the PDF's pages, turned into pictures by pdftoppm, must each be filled for a fair part of their height
# (a page with only a caption or a stray line fails). The screenshots stay in the directory given second. Exit 77 (skipped)
# where a tool is missing.
set -euo pipefail
run_dir=$1
shots=$2

for tool in chromium pdftoppm pdffonts pdfinfo convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (scripts/setup installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$run_dir"/*.mix "$run_dir"/*.ele "$run_dir"/*.xfs "$run_dir"/Mus-shadowbench.dat "$run_dir"/Phantom_*.dat \
   "$run_dir"/voxtrace_parallel_* "$run_dir"/shadowbench-batch "$work"/
cd "$work"
./shadowbench-batch exercise --phantom 2 --histories 20000 --name single --report --lang en --out out \
  --title "Scatter and the grid" --author "A. Student" >single.log
./shadowbench-batch exercise --phantom 2 --sweep kv=60,100 --sweep grid=0,1 --sweep al=1,3 --histories 20000 \
  --report --out out >sweep.log
mkdir -p "$shots"

browse() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
    --virtual-time-budget=20000 "$@" 2>/dev/null
}

# The checker, put at the end of the page; it writes what it found into the body's data-check attribute:
# pictures that did not load, pictures of one colour throughout, plots without a coloured curve, plots
# without both axis titles, and axis titles wider than their axis.
checker='<script>
async function inflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
  return await new Response(stream).text();
}
// The texts of a PNG (its tEXt, zTXt and iTXt chunks) by their keys, read in one pass over its bytes.
async function pngTexts(img) {
  const bytes = new Uint8Array(await (await fetch(img.src)).arrayBuffer());
  const texts = {};
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
    const type = String.fromCharCode(...bytes.slice(at + 4, at + 8));
    const data = bytes.slice(at + 8, at + 8 + length);
    at += 12 + length;
    if (!["tEXt", "zTXt", "iTXt"].includes(type)) continue;
    const zero = data.indexOf(0);
    const key = new TextDecoder().decode(data.slice(0, zero));
    if (type === "tEXt") texts[key] = new TextDecoder("latin1").decode(data.slice(zero + 1));
    if (type === "zTXt") texts[key] = await inflate(data.slice(zero + 2));
    if (type !== "iTXt") continue;
    let text = data.indexOf(0, data.indexOf(0, zero + 3) + 1) + 1;
    texts[key] = data[zero + 1] ? await inflate(data.slice(text)) : new TextDecoder().decode(data.slice(text));
  }
  return texts;
}
window.addEventListener("load", async () => {
  let broken = 0, blank = 0, curveless = 0, untitled = 0, clipped = 0;
  const images = [...document.images];
  for (const img of images) {
    if (!img.complete || img.naturalWidth === 0) { broken++; continue; }
    const canvas = document.createElement("canvas");
    canvas.width = img.naturalWidth; canvas.height = img.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(img, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let same = true, coloured = false;
    for (let i = 4; i < pixels.length; i += 4) {
      same = same && pixels[i] === pixels[0] && pixels[i + 1] === pixels[1] && pixels[i + 2] === pixels[2];
      const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      coloured = coloured || Math.max(r, g, b) - Math.min(r, g, b) > 100;
    }
    if (same) blank++;
    if (img.className !== "plot") continue;
    if (!coloured) curveless++;
    const texts = await pngTexts(img);
    const lines = (texts["Axis titles"] || "").split("\n").filter(l => l.length > 0);
    if (lines.length < 2) untitled++;
    for (const line of lines) {
      const [title, width, room] = line.split("\t");
      if (!title) untitled++;
      if (Number(width) > Number(room)) clipped++;
    }
    // What Qt Charts drew shortened with "...": a title or a label.
    if (texts["Cut texts"]) clipped++;
    // An entry of the key under the plot (its label and its box) off the picture or over the plot.
    const plotHeight = Number(texts["Plot height"]);
    for (const entry of (texts["Key"] || "").split("\n").filter(l => l.length > 0)) {
      const [, left, top, right, bottom] = entry.split("\t").map(Number);
      if (left < 0 || right > img.naturalWidth || top < plotHeight || bottom > img.naturalHeight) clipped++;
    }
  }
  // A table wider than the page, which the PDF cuts at its margin (a cell of seventeen digits did that).
  const right = document.body.getBoundingClientRect().right;
  const wide = [...document.querySelectorAll("table")].filter(t => t.getBoundingClientRect().right > right + 1).length;
  document.body.setAttribute("data-check",
    `images=${images.length} broken=${broken} blank=${blank} curveless=${curveless} untitled=${untitled} clipped=${clipped} wide=${wide}`);
});
</script>'

# A page, its least number of pictures and the name of its screenshots.
look() {
  local page=$1 least=$2 name=$3
  { grep -v -e '^</body>$' -e '^</html>$' "$page"; echo "$checker"; echo '</body></html>'; } >"$name.checked.html"
  local check
  check=$(browse --dump-dom "file://$work/$name.checked.html" | grep -o 'data-check="[^"]*"' || true)
  echo "$name browser: $check"
  case "$check" in
    *"broken=0 blank=0 curveless=0 untitled=0 clipped=0 wide=0"*) ;;
    *) echo "FAIL: $name: missing or blank pictures, a plot without a curve or an axis title, a title or key cut, or a table wider than the page"
       exit 1 ;;
  esac
  local images
  images=$(sed -E 's/.*images=([0-9]+).*/\1/' <<<"$check")
  if [ "$images" -lt "$least" ]; then echo "FAIL: $name has $images pictures, expected $least or more"; exit 1; fi

  browse --window-size=800,3000 --screenshot="$shots/${name}_page.png" "file://$work/$page" >/dev/null
  local deviation
  deviation=$(convert "$shots/${name}_page.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  echo "$name page screenshot: $shots/${name}_page.png, grey deviation $deviation"
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || { echo "FAIL: the page's screenshot is blank"; exit 1; }
}

# A PDF, its most pages and the name of its page pictures.
look_at_pdf() {
  local pdf=$1 most=$2 name=$3
  # The Japanese text needs a Japanese font inside the PDF (one of the IPA fonts scripts/setup installs).
  if ! pdffonts "$pdf" | grep -q "IPA.*yes"; then
    echo "FAIL: $pdf embeds no IPA font"; pdffonts "$pdf"; exit 1
  fi
  rm -f "$shots/${name}"-*.png
  pdftoppm -r 40 -png "$pdf" "$shots/$name"
  local pages=0 png filled
  for png in "$shots/$name"-*.png; do
    pages=$((pages + 1))
    # The share of the page's height from its first to its last mark.
    filled=$(convert "$png" -fuzz 5% -trim -format '%[fx:h/page.height]' info:)
    echo "pdf page: $png, filled $filled of its height"
    awk -v f="$filled" 'BEGIN { exit !(f > 0.15) }' || { echo "FAIL: $png is (nearly) empty"; exit 1; }
  done
  [ "$pages" -ge 2 ] && [ "$pages" -le "$most" ] || { echo "FAIL: $pdf has $pages pages"; exit 1; }
  echo "$pdf: $pages pages, $(stat -c %s "$pdf") bytes"
}

# A result: the incident spectrum, the images, the profiles and two spectra plots.
look out/single_report_en.html 5 single
look_at_pdf out/single_report_en.pdf 5 single_pdf
# A sweep of eight runs, four lines a plot named by two keys ("グリッドなし, 1 mm"): a plot per figure, the
# grid's plots, and each case's image and plots.
look out/exercise_sweep_report_ja.html 30 sweep
look_at_pdf out/exercise_sweep_report_ja.pdf 20 sweep_pdf
echo "reports looked at"
