#!/bin/sh
# Installs the Debian packages listed in tools/deps.d/*.txt that are missing; does nothing when all are there.
set -eu
here=$(dirname "$0")
missing=""
for pkg in $(cat "$here"/deps.d/*.txt | sed 's/#.*//' | tr -s ' \n' ' '); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
    *" installed") ;;
    *) missing="$missing $pkg" ;;
    esac
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
