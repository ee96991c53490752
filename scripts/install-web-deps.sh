#!/usr/bin/env bash
# Installs what the browser build needs, from Debian alone: the Emscripten toolchain (with the
# JavaScript parser its optimiser loads), headless Chromium for the browser test, and apt's means
# of fetching Debian source packages (a deb-src entry beside the machine's Debian entry).
set -euo pipefail
packages=(emscripten node-acorn chromium dpkg-dev cmake make python3 fonts-dejavu-core nlohmann-json3-dev)
if [ "$(id -u)" -eq 0 ]; then
  sudo=env
elif command -v sudo >/dev/null 2>&1; then
  sudo=sudo
else
  sudo=""
fi
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"; }
need_root() {
  if [ -z "$sudo" ]; then
    echo "install-web-deps: $1 needs root rights or sudo; run this script as root" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
updated=false
if [ ${#missing[@]} -gt 0 ]; then
  need_root "installing ${missing[*]}"
  echo "install-web-deps: installing ${missing[*]}"
  apt_get update -qq
  updated=true
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Source packages: a deb-src entry for the suite's main component, with the URIs and key of the
# machine's own Debian entry, unless apt can already find sources.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; then
  need_root "adding a deb-src entry"
  uris="" key="" suite=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # The first stanza whose URIs is a Debian archive (not its security or updates suites).
    read -r uris key suite < <(awk '
      /^[[:space:]]*$/ { if (u != "" && s != "") { print u, (k == "" ? "-" : k), s; exit } u = ""; k = ""; s = ""; t = ""; next }
      /^URIs:/ { if ($2 ~ /\/debian\/?$/) u = $2 }
      /^Signed-By:/ { k = $2 }
      /^Suites:/ { s = $2 }
      END { if (u != "" && s != "") print u, (k == "" ? "-" : k), s }' "$f") || true
    [ -n "$uris" ] && break
  done
  if [ -z "$uris" ] && [ -f /etc/apt/sources.list ]; then
    line=$(grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep -vE 'security|updates' | head -n 1 || true)
    if [ -n "$line" ]; then
      key=$(sed -n 's/.*signed-by=\([^] ]*\).*/\1/p' <<<"$line")
      rest=$(sed 's/^deb[[:space:]]*\(\[[^]]*\][[:space:]]*\)\{0,1\}//' <<<"$line")
      read -r uris suite _ <<<"$rest"
      key=${key:--}
    fi
  fi
  if [ -z "$uris" ]; then
    echo "install-web-deps: no Debian entry found in /etc/apt to take the source packages' address from" >&2
    exit 1
  fi
  echo "install-web-deps: adding deb-src $uris $suite main"
  {
    echo "Types: deb-src"
    echo "URIs: $uris"
    echo "Suites: $suite"
    echo "Components: main"
    [ "$key" != "-" ] && echo "Signed-By: $key"
  } | $sudo tee /etc/apt/sources.list.d/herodefence-deb-src.sources >/dev/null
  updated=false
fi
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; then
  need_root "apt-get update"
  [ "$updated" = true ] || apt_get update -qq
  if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; then
    echo "install-web-deps: apt finds no source package libsdl2 after adding the deb-src entry" >&2
    exit 1
  fi
fi
