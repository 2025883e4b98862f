#!/usr/bin/env bash
# Renders the flag pictures of the language menu into content/Resources/Sprites/Flags/ (committed).
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p content/Resources/Sprites/Flags
for svg in tools/flags/*.svg; do
  rsvg-convert "$svg" -o "content/Resources/Sprites/Flags/$(basename "${svg%.svg}").png"
done
