#!/usr/bin/env bash
# Runs scripts/check-layers.py on small trees, one case each: the includes, the expected exit
# status and a text the report must hold. A case fails loudly with the script's own report.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME STATUS EXPECTED-TEXT FILE=INCLUDE...  (INCLUDE empty: the file includes nothing)
run_case() {
    local name=$1 status=$2 expected=$3
    shift 3
    local root="$work/$name"
    mkdir -p "$root/src"
    for spec in "$@"; do
        local file=${spec%%=*} include=${spec#*=}
        mkdir -p "$(dirname "$root/src/$file")"
        if [ -n "$include" ]; then printf '#pragma once\n#include "%s"\n' "$include" >>"$root/src/$file"
        else printf '#pragma once\n' >>"$root/src/$file"; fi
    done
    local report
    report=$(python3 "$script" --root "$root" 2>&1)
    local got=$?
    if [ "$got" -ne "$status" ] || ! grep -qF -- "$expected" <<<"$report"; then
        echo "FAIL $name: exit $got (expected $status), report:"
        echo "$report"
        echo "(expected it to hold: $expected)"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

run_case downward 0 "" engine/Log.h= config/Config.h=engine/Log.h core/Flow.cpp=config/Config.h \
    ui/Page.cpp=core/Flow.h app/main.cpp=app/sdl/Window.h app/sdl/Window.cpp=scene/Build.h
run_case peers-of-one-layer 0 "" waves/Enemy.cpp=heroes/Hero.h heroes/Hero.cpp=waves/Enemy.h \
    analytics/Meter.cpp=upgrades/Card.h
run_case engine-includes-game 1 "src/engine/Scene.cpp:2: includes core/Flow.h" engine/Scene.cpp=core/Flow.h
run_case core-includes-ui 1 "src/core/Wallet.cpp:2: includes ui/Hud.h" core/Wallet.cpp=ui/Hud.h
run_case driver-includes-window 1 "src/app/headless/Driver.cpp:2: includes app/sdl/Window.h" \
    app/headless/Driver.cpp=app/sdl/Window.h
run_case scene-includes-main 1 "includes app/main.cpp" scene/Build.cpp=app/main.cpp
run_case folder-without-layer 1 "src/tools/Thing.cpp: its folder has no layer" tools/Thing.cpp=engine/Log.h
run_case listed-exception 0 "" core/CustomSRDebugOptions.cpp=progression/TalentsManager.h
run_case stale-exception 1 "the exception for ui/UIManager.h matches no include" core/SilverGoldManager.cpp=

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
