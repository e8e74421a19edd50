#!/usr/bin/env bash
# Fresh machine to a running example app.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app="${1:-$here/examples/counter}"
"$here/scripts/setup.sh"
echo "The client's start-up program is not built yet; nothing to run for $app." >&2
exit 1
