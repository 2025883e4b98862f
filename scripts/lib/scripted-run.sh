# Sourced by the scripted runs. `start_run OUT [SUBDIR...]` empties the
# screenshot folder OUT (made absolute), makes its SUBDIRs and a fresh data
# folder that is removed on exit; it sets $out and $data.
start_run() {
  out=$(realpath -m "$1")
  shift
  rm -rf "$out" && mkdir -p "$out"
  for sub in "$@"; do mkdir -p "$out/$sub"; done
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
}
