#!/usr/bin/env bash
# The real window with a chaser past every edge: the picture must show a marker along each edge.
#   edge_markers_window.sh SHOT_TOOL ASSETS WORKDIR
set -euo pipefail
tool=$1 assets=$2 work=$3
source "$(dirname "$0")/display_env.sh"
rm -rf "$work" && mkdir -p "$work/data"
"$tool" "$assets" "$work/data" "$work/edge-markers.png"
