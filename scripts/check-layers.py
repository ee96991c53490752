#!/usr/bin/env python3
"""Checks that includes under src/ go only downward through the layers of CONTRIBUTING.md.

A folder may include its own headers and those of any lower layer. Folders that share a layer
(the game's domains) may include each other: their managers meet through their singletons as the
game's rules describe. An include that goes up is an error unless EXCEPTIONS lists it with a
reason; an exception that no longer matches any include is an error too, so the list stays true.

Usage: check-layers.py [--root DIR]   (DIR holds src/; default: the repository this script is in)
Exit status: 0 when every include is allowed, 1 otherwise, 2 on bad usage.
"""

import argparse
import pathlib
import re
import sys

# Lowest first. The app folder is split: the shared front-end code, then the window, then the programs
# (main.cpp, and the browser's in app/web).
LAYERS = [
    ("engine",),
    ("config",),
    ("core",),
    ("waves", "heroes", "upgrades", "progression", "analytics"),
    ("ui",),
    ("scene",),
    ("app",),
    ("app/sdl",),
    ("app/main.cpp", "app/web"),
]

# (including file, included header, why the game's design needs the upward call)
EXCEPTIONS = [
    # The game flow runs the whole run: its start, stop and kill sequences call the managers of
    # every domain and switch the pages as steps of those sequences.
    ("src/core/GamePlayManager.h", "waves/EnemyRoster.h", "the flow holds the roster of live enemies"),
    ("src/core/GamePlayManager.cpp", "analytics/AM_Analytics.h", "the flow reports the round start"),
    ("src/core/GamePlayManager.cpp", "heroes/HeroesManager.h", "the flow wakes and revives the heroes"),
    ("src/core/GamePlayManager.cpp", "progression/TalentsManager.h", "a kill pays experience and diamonds"),
    ("src/core/GamePlayManager.cpp", "ui/GamePlayPagesManager.h", "the flow switches the in-run pages"),
    ("src/core/GamePlayManager.cpp", "ui/LiveGamePlayStatisticsManager.h", "the flow counts kills for the HUD"),
    ("src/core/GamePlayManager.cpp", "ui/MainUIPagesManager.h", "the flow switches the menu and run screens"),
    ("src/core/GamePlayManager.cpp", "upgrades/UpdateCardsPanelManager.h", "a wave's end opens the card offer"),
    ("src/core/GamePlayManager.cpp", "waves/Enemy.h", "a kill reads the enemy's rewards"),
    ("src/core/GamePlayManager.cpp", "waves/WaveManager.h", "the flow starts and stops the waves"),
    # The wallet updates the HUD counters and plays the coin effects on every change.
    ("src/core/SilverGoldManager.h", "ui/UICoinsFlyEffect.h", "the wallet's scene-set coin effects"),
    ("src/core/SilverGoldManager.cpp", "ui/UIManager.h", "every change updates the HUD counters"),
    ("src/core/SilverGoldManager.cpp", "analytics/HeroMeters.h", "earnings are metered per run"),
    # The debug options add currencies through the managers that own them.
    ("src/core/CustomSRDebugOptions.cpp", "progression/TalentsManager.h", "diamonds and experience"),
    # Diamonds behave as the wallet's coins do.
    ("src/progression/TalentsManager.h", "ui/UICoinsFlyEffect.h", "the diamond counters' effects"),
    ("src/progression/TalentsManager.cpp", "ui/UIManager.h", "every change updates the diamond counter"),
    # The menu's panels open and close their pages and fade their cards as steps of a purchase.
    ("src/progression/IdleChestUI.h", "ui/CanvasGroupToggle.h", "the chest window's show and hide"),
    ("src/progression/HeroTalentPageScript.h", "ui/PageTypes.h", "a talent page is a menu page"),
    ("src/progression/TalentPageButton.h", "ui/PageTypes.h", "a page button names its page"),
    ("src/progression/TalentsPanelScript.cpp", "ui/MenuPagesManager.h", "the tree opens its pages"),
    ("src/progression/ExplorePanelManager.cpp", "ui/MenuPagesManager.h", "the shop opens its pages"),
    ("src/upgrades/TemporaryUpgradeManager.cpp", "ui/ParametersPanelManager.h",
     "a bought card writes its new value into the parameters panel"),
    ("src/upgrades/UpdateCardObjBase.cpp", "ui/CanvasGroupFade.h", "a bought card fades out"),
    ("src/upgrades/UpdateCardsPanelManager.cpp", "ui/GamePlayPagesManager.h", "closing the offer shows the run"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative):
    """The layer index of a path relative to src/ (a file or an included header), or None."""
    best = None
    for index, folders in enumerate(LAYERS):
        for folder in folders:
            if relative == folder or relative.startswith(folder + "/"):
                # The longest matching folder wins: app/sdl/x.h is in app/sdl, not in app.
                if best is None or len(folder) > best[1]:
                    best = (index, len(folder))
    return None if best is None else best[0]


def check(root):
    src = root / "src"
    if not src.is_dir():
        print(f"check-layers: {src} is not a folder", file=sys.stderr)
        return 2
    allowed = {(file, header) for file, header, _ in EXCEPTIONS}
    used = set()
    errors = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        own = layer_of(relative)
        if own is None:
            errors.append(f"src/{relative}: its folder has no layer in scripts/check-layers.py")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = layer_of(header)
            if target is None or target <= own:
                continue
            key = (f"src/{relative}", header)
            if key in allowed:
                used.add(key)
                continue
            errors.append(f"src/{relative}:{number}: includes {header}, a layer above its own "
                          f"({'/'.join(LAYERS[own])} may include only what lies below it)")
    for file, header in sorted(allowed - used):
        # Only for files of this tree: a test may check a small tree without the game's files.
        if (root / file).is_file():
            errors.append(f"{file}: the exception for {header} matches no include any more; remove it")
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


def main():
    parser = argparse.ArgumentParser(description="Checks the direction of includes under src/.")
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    return check(parser.parse_args().root)


if __name__ == "__main__":
    sys.exit(main())
