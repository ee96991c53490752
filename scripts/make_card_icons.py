#!/usr/bin/env python3
"""Writes the SVG sources of the upgrade card icons (assets/Art/...): one tile per parameter,
coloured by its kind, with a glyph of its own. scripts/render-icons.sh turns them into the PNG
files the cards load ("UpdateCardIcons/{name}", "UpdateCardHeroIcon/{hero}")."""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Art")

# Tile colours (top, bottom, rim) by kind.
KINDS = {
    "attack": ("#f06a4a", "#b3261e", "#6e120c"),
    "defence": ("#5aa7f0", "#2a5fb8", "#143066"),
    "economy": ("#f5d15a", "#c48a16", "#6b4808"),
    "special": ("#b784f0", "#6a36b8", "#341866"),
    "hero": ("#7ad0c0", "#2f8a7c", "#14463e"),
}

WHITE = 'fill="#ffffff"'
SHADE = 'fill="#000000" fill-opacity="0.25"'

GLYPHS = {
    # Currency parameters.
    "SilverModifier": f'<circle cx="64" cy="66" r="30" fill="#e8eef4" stroke="#8a97a6" stroke-width="6"/>'
                      f'<path d="M64 44 v44 M52 56 h24 M52 76 h24" stroke="#8a97a6" stroke-width="7" stroke-linecap="round"/>',
    "GoldModifier": f'<circle cx="64" cy="66" r="30" fill="#ffe27a" stroke="#a8720e" stroke-width="6"/>'
                    f'<path d="M64 44 v44 M52 56 h24 M52 76 h24" stroke="#a8720e" stroke-width="7" stroke-linecap="round"/>',
    "SilverPerWave": f'<path d="M18 58 q12 -12 24 0 t24 0 t24 0 t24 0" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
                     f'<circle cx="64" cy="84" r="18" fill="#e8eef4" stroke="#8a97a6" stroke-width="5"/>',
    "GoldPerWave": f'<path d="M18 58 q12 -12 24 0 t24 0 t24 0 t24 0" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
                   f'<circle cx="64" cy="84" r="18" fill="#ffe27a" stroke="#a8720e" stroke-width="5"/>',
    "CurrencyBigSilverIcon": f'<circle cx="64" cy="68" r="38" fill="#8a97a6"/><circle cx="64" cy="62" r="38" fill="#e8eef4"/>'
                             f'<circle cx="64" cy="62" r="27" fill="none" stroke="#8a97a6" stroke-width="5"/>',
    "CurrencyBigGoldIcon": f'<circle cx="64" cy="68" r="38" fill="#a8720e"/><circle cx="64" cy="62" r="38" fill="#ffe27a"/>'
                           f'<circle cx="64" cy="62" r="27" fill="none" stroke="#a8720e" stroke-width="5"/>',
    # Standard parameters.
    "AttackDamage": f'<path d="M92 20 L104 24 L100 36 L56 80 L48 72 Z" {WHITE}/><path d="M40 66 L62 88 M34 94 L50 78" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>',
    "AttackSpeed": f'<path d="M70 16 L38 70 H62 L54 112 L92 52 H68 Z" {WHITE}/>',
    "CritChance": f'<circle cx="64" cy="64" r="34" fill="none" stroke="#ffffff" stroke-width="8"/><circle cx="64" cy="64" r="12" {WHITE}/>'
                  f'<path d="M64 18 V38 M64 90 V110 M18 64 H38 M90 64 H110" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>',
    "CritModifier": f'<path d="M64 14 L76 46 L110 46 L82 66 L94 100 L64 80 L34 100 L46 66 L18 46 L52 46 Z" {WHITE}/>',
    "Health": f'<path d="M64 104 C20 74 20 34 44 30 C56 28 62 38 64 44 C66 38 72 28 84 30 C108 34 108 74 64 104 Z" {WHITE}/>',
    "HealthRegenSpeed": f'<path d="M64 100 C28 76 28 42 48 38 C58 36 62 44 64 48 C66 44 70 36 80 38 C100 42 100 76 64 100 Z" {WHITE}/>'
                        f'<path d="M64 54 V84 M49 69 H79" stroke="#2a8a3a" stroke-width="9" stroke-linecap="round"/>',
    "DefensePercent": f'<path d="M64 14 L104 28 C104 70 88 96 64 112 C40 96 24 70 24 28 Z" {WHITE}/>'
                      f'<path d="M64 30 L88 38 C88 66 78 84 64 94 Z" {SHADE}/>',
    # Special parameters.
    "AbsoluteDefendse": f'<path d="M64 14 L104 28 C104 70 88 96 64 112 C40 96 24 70 24 28 Z" {WHITE}/>'
                        f'<path d="M46 62 L60 76 L84 48" fill="none" stroke="#6a36b8" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    "ChangeStance": f'<path d="M28 48 H88 L76 34 M100 80 H40 L52 94" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    "DoubleShot": f'<path d="M20 50 H96 M84 38 L98 50 L84 62 M20 80 H96 M84 68 L98 80 L84 92" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>',
    "RapidFire": f'<path d="M16 64 H92 M78 48 L98 64 L78 80" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
                 f'<path d="M24 40 H52 M18 88 H46" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>',
    "AoEDamagePercent": f'<circle cx="64" cy="64" r="16" {WHITE}/><circle cx="64" cy="64" r="30" fill="none" stroke="#ffffff" stroke-width="6"/>'
                        f'<circle cx="64" cy="64" r="44" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="5"/>',
    "FireballDamagePercent": f'<path d="M30 30 L42 54 M56 22 L66 50 M84 28 L90 54" stroke="#dff4ff" stroke-width="7" stroke-linecap="round"/>'
                             f'<path d="M64 62 L70 78 L86 80 L74 90 L78 106 L64 96 L50 106 L54 90 L42 80 L58 78 Z" fill="#dff4ff"/>',
    "AllHealChance": f'<path d="M44 70 C24 56 24 36 36 34 C42 33 44 38 44 40 C44 38 46 33 52 34 C64 36 64 56 44 70 Z" {WHITE}/>'
                     f'<path d="M84 70 C64 56 64 36 76 34 C82 33 84 38 84 40 C84 38 86 33 92 34 C104 36 104 56 84 70 Z" {WHITE}/>'
                     f'<path d="M64 106 C44 92 44 72 56 70 C62 69 64 74 64 76 C64 74 66 69 72 70 C84 72 84 92 64 106 Z" {WHITE}/>',
    "ProtectiveCharm": f'<circle cx="64" cy="64" r="40" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="10 8"/>'
                       f'<path d="M64 30 L86 38 C86 62 78 78 64 88 C50 78 42 62 42 38 Z" {WHITE}/>',
}

KIND_OF = {
    "SilverModifier": "economy", "GoldModifier": "economy", "SilverPerWave": "economy", "GoldPerWave": "economy",
    "CurrencyBigSilverIcon": "economy", "CurrencyBigGoldIcon": "economy",
    "AttackDamage": "attack", "AttackSpeed": "attack", "CritChance": "attack", "CritModifier": "attack",
    "Health": "defence", "HealthRegenSpeed": "defence", "DefensePercent": "defence",
}

HEROES = {
    "Swordsman": '<path d="M64 14 L72 22 V78 H56 V22 Z" fill="#ffffff"/><path d="M40 78 H88 V88 H40 Z M58 88 H70 V112 H58 Z" fill="#ffffff"/>',
    "Archer": '<path d="M40 16 C92 36 92 92 40 112" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
              '<path d="M40 16 V112 M24 64 H96 M84 54 L98 64 L84 74" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>',
    "Wizard": '<path d="M64 12 L96 92 H32 Z" fill="#ffffff"/><path d="M22 92 H106 V104 H22 Z" fill="#ffffff"/>'
              '<circle cx="66" cy="58" r="8" fill="#2f8a7c"/>',
    "Healer": '<path d="M52 24 H76 V52 H104 V76 H76 V104 H52 V76 H24 V52 H52 Z" fill="#ffffff"/>',
}


def tile(kind, glyph):
    top, bottom, rim = KINDS[kind]
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
        f'<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
        f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>\n'
        f'<rect x="4" y="8" width="120" height="118" rx="26" fill="{rim}"/>'
        '<rect x="4" y="2" width="120" height="116" rx="26" fill="url(#t)"/>'
        '<rect x="14" y="8" width="100" height="34" rx="17" fill="#ffffff" fill-opacity="0.18"/>\n'
        f'{glyph}\n</svg>\n'
    )


def main():
    for folder in ("UpdateCardIcons", "UpdateCardHeroIcon"):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    for name, glyph in GLYPHS.items():
        with open(os.path.join(ROOT, "UpdateCardIcons", name + ".svg"), "w") as out:
            out.write(tile(KIND_OF.get(name, "special"), glyph))
    for name, glyph in HEROES.items():
        with open(os.path.join(ROOT, "UpdateCardHeroIcon", name + ".svg"), "w") as out:
            out.write(tile("hero", glyph))
    return 0


if __name__ == "__main__":
    sys.exit(main())
