#!/usr/bin/env bash
# Installs what is missing, builds, and starts the command-line Workbench. Arguments are
# passed on to tavrel-cli (see docs/cli.md); without any, it shows the component table of a
# natural gas with water and the pressure at which its hydrate forms at 280 K.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ $# -gt 0 ]; then
  exec build/bin/tavrel-cli "$@"
fi
feed="Methane=0.85,Ethane=0.06,Propane=0.03,Carbon Dioxide=0.02,Nitrogen=0.01,Water=1"
build/bin/tavrel-cli components --feed "$feed"
echo
exec build/bin/tavrel-cli hydrate-p -T 280 --feed "$feed"
