#!/usr/bin/env bash
# Installs what is missing, builds, and starts the Workbench. Without arguments it opens the
# Workbench window when a display is available; with arguments, or without a display, it runs
# the command-line Workbench (see docs/cli.md): without arguments that shows the component
# table of a natural gas with water and the pressure at which its hydrate forms at 280 K.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ $# -gt 0 ]; then
  exec build/bin/tavrel-cli "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/Tavrel
fi
feed="Methane=0.85,Ethane=0.06,Propane=0.03,Carbon Dioxide=0.02,Nitrogen=0.01,Water=1"
build/bin/tavrel-cli components --feed "$feed"
echo
exec build/bin/tavrel-cli hydrate-p -T 280 --feed "$feed"
