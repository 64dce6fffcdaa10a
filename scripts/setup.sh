#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian 12 machine.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config git ccache \
    libfox-1.6-dev libgtest-dev libgmock-dev libbenchmark-dev \
    xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core socat \
    >/dev/null
