#!/usr/bin/env bash
# Runs a scenario with the real printer layer writing PDFs (as "printer pdf") and turns the first
# page of each report it printed into a PNG, so a reviewer can look at the printouts.
#   bash scripts/printout_pngs.sh tests/scenarios/lists_master_fit.scn [output folder]
# The PNGs (150 dpi) go to the output folder (default: build/printouts/<scenario>), one per PDF,
# named after it; the scenario's transcript is beside them (transcript.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
scenario=${1:?"usage: printout_pngs.sh <scenario.scn> [output folder]"}
name=$(basename "$scenario" .scn)
out=${2:-build/printouts/$name}
mkdir -p "$out"
rm -f "$out"/*.png
log="$out/transcript.txt"
# The run may stop at a failed expectation; what it printed until then is still shown.
QT_QPA_PLATFORM=offscreen build/tools/quill_scenario --fresh-copy build/program --script "$scenario" \
  --printer-pdf --keep > "$log" 2>&1 || echo "the scenario did not pass (see $log); its printouts so far:"
kept=$(sed -n 's/^kept //p' "$log" | tail -1)
[ -n "$kept" ] && [ -d "$kept" ] || { echo "the scenario kept no folder (see $log)"; exit 1; }
count=0
while IFS= read -r -d '' pdf; do
  base=$(basename "$pdf" .pdf)
  pdftoppm -r 150 -png -f 1 -l 1 -singlefile "$pdf" "$out/${base// /_}"
  count=$((count + 1))
done < <(find "$kept" -path '*/Printouts/*.pdf' -print0 | sort -z)
rm -rf "$kept"
echo "$count printout(s): first pages in $out"
