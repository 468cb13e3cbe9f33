#!/usr/bin/env bash
# Installs what is missing, builds, and starts the command-line front end (arguments are
# passed on; without any it shows the component table of a sample natural gas with water).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ $# -eq 0 ]; then
  set -- components --feed "Methane=0.85,Ethane=0.06,Propane=0.03,Carbon Dioxide=0.02,Nitrogen=0.01,Water=0.03"
fi
exec build/bin/tavrel-cli "$@"
