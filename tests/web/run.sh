#!/usr/bin/env bash
# The browser build in a real Chromium (headless): the title after it loads, a battle reached
# by address parameters, and a save written in one run of the browser read in the next.
# Screenshots and figures go to build-web/web-test/. Needs scripts/web.sh to have built the page.
#   tests/web/run.sh            everything
#   BARRICADE_WEB_LEVEL45=0     skip the level-45 frame-time figure
set -euo pipefail
cd "$(dirname "$0")/../.."
page=build-web
if [ ! -f "$page/barricade.wasm" ] || [ ! -f "$page/index.html" ]; then
  echo "web test: no page in $page/; run scripts/web.sh first" >&2
  exit 2
fi
work="$page/web-test"
mkdir -p "$work"
# Playwright's driver only, pointed at Debian's Chromium (it downloads no browser of its own).
if [ ! -f "$work/node_modules/playwright-core/package.json" ]; then
  npm install --no-audit --no-fund --prefix "$work" playwright-core@1.65.1 >/dev/null
fi
NODE_PATH="$PWD/$work/node_modules" exec node tests/web/browser_test.js "$page" "$work"
