#!/usr/bin/env bash
# Looks at a sweep's report as a reader would: headless Chromium loads the page, a script in it checks that
# every picture loaded and none is blank (one colour throughout), and a screenshot of the page must not be
# blank; the PDF's pages, turned into pictures by pdftoppm, must each hold something. The screenshots stay
# in the directory given second. Exit 77 (skipped) where a tool is missing.
set -euo pipefail
run_dir=$1
shots=$2

for tool in chromium pdftoppm pdffonts convert; do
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
./shadowbench-batch exercise --phantom 2 --sweep grid=0,1 --histories 20000 --report --out out >exercise.log
page=out/exercise_sweep_report.html
pdf=out/exercise_sweep_report.pdf

browse() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
    --virtual-time-budget=10000 "$@" 2>/dev/null
}

# The same page with a checker at its end; it writes what it found into the body's data-check attribute:
# pictures that did not load, pictures of one colour throughout, and plots without a coloured curve.
checker='<script>
window.addEventListener("load", () => {
  let broken = 0, blank = 0, curveless = 0;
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
    if (img.className === "plot" && !coloured) curveless++;
  }
  document.body.setAttribute("data-check",
    `images=${images.length} broken=${broken} blank=${blank} curveless=${curveless}`);
});
</script>'
{ grep -v -e '^</body>$' -e '^</html>$' "$page"; echo "$checker"; echo '</body></html>'; } >checked.html
check=$(browse --dump-dom "file://$work/checked.html" | grep -o 'data-check="[^"]*"' || true)
echo "browser: $check"
# A plot per figure of the sweep and five pictures per result, none missing or blank, every plot with a curve.
case "$check" in
  *"broken=0 blank=0 curveless=0"*) ;;
  *) echo "FAIL: the browser found missing or blank pictures (or ran no check)"; exit 1 ;;
esac
images=$(sed -E 's/.*images=([0-9]+).*/\1/' <<<"$check")
if [ "$images" -lt 12 ]; then
  echo "FAIL: $images pictures, expected the sweep's plots and five per result"; exit 1
fi

mkdir -p "$shots"
browse --window-size=800,3000 --screenshot="$shots/report_page.png" "file://$work/$page" >/dev/null
deviation=$(convert "$shots/report_page.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
echo "page screenshot: $shots/report_page.png, grey deviation $deviation"
awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || { echo "FAIL: the page's screenshot is blank"; exit 1; }

# The Japanese text needs a Japanese font inside the PDF (one of the IPA fonts scripts/setup installs).
if ! pdffonts "$pdf" | grep -q "IPA.*yes"; then
  echo "FAIL: the PDF embeds no IPA font for its Japanese text"; pdffonts "$pdf"; exit 1
fi
pdftoppm -r 40 -png "$pdf" "$shots/report_pdf"
pages=0
for png in "$shots"/report_pdf-*.png; do
  pages=$((pages + 1))
  deviation=$(convert "$png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  echo "pdf page: $png, grey deviation $deviation"
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }' || { echo "FAIL: $png is blank"; exit 1; }
done
[ "$pages" -ge 3 ] || { echo "FAIL: the PDF has $pages pages"; exit 1; }
echo "report looked at: page and $pages PDF pages"
