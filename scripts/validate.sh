#!/usr/bin/env bash
# Builds, then compares the engine's incipient hydrate points with the reference data in
# validation/ and writes docs/validation.md.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/bin/tavrel-validate --data validation --out docs/validation.md
