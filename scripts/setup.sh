#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian 12 machine.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config git ccache \
    libfox-1.6-dev libgtest-dev libgmock-dev libbenchmark-dev libboost-dev \
    xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core socat \
    clang libclang-rt-14-dev locales \
    >/dev/null

# A locale with a decimal comma, so the tests can show that numbers are read
# and written in the "C" locale whatever the process locale is.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
