#!/usr/bin/env python3
"""Writes the game's sprites as SVG files under assets/Sprites, and the program's icon as
packaging/herodefence.svg (run from the repository root).

Every picture is drawn here from simple shapes; SDL2_image renders them at the size they are
drawn at. Heroes and enemies face right; the window mirrors them to face left.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")


def write(name, width, height, body, defs="", root=ROOT):
    path = os.path.join(root, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n')
        if defs:
            f.write(f"<defs>{defs}</defs>\n")
        f.write(body)
        f.write("\n</svg>\n")


def linear(gid, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(gid, inner, outer, inner_opacity=1, outer_opacity=1):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_opacity}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/></radialGradient>')


# ---------------------------------------------------------------------------------------- UI

def ui():
    # Panels and buttons are 128 x 128 with 40-pixel corners: the window slices them.
    write("UI/Bar", 128, 128,
          '<rect x="2" y="2" width="124" height="124" rx="36" fill="#ffffff"/>'
          '<rect x="6" y="6" width="116" height="116" rx="32" fill="none" stroke="#9fb4d8" stroke-width="3" stroke-opacity="0.5"/>')
    write("UI/Panel", 128, 128,
          '<rect x="2" y="2" width="124" height="124" rx="40" fill="#3b2a1e"/>'
          '<rect x="7" y="7" width="114" height="114" rx="35" fill="url(#p)"/>'
          '<rect x="13" y="13" width="102" height="102" rx="30" fill="none" stroke="#e3b868" stroke-width="4"/>',
          linear("p", "#2f4468", "#1c2940"))
    # Deep enough that a white label keeps a contrast of 4.5 : 1 on every part of the button.
    for name, top, bottom, lip in (("ButtonGreen", "#266619", "#1c5216", "#12380d"),
                                   ("ButtonBlue", "#2f69ad", "#1f4b87", "#133159"),
                                   ("ButtonRed", "#b5402e", "#86281a", "#561a10")):
        write(f"UI/{name}", 128, 128,
              f'<rect x="2" y="8" width="124" height="118" rx="38" fill="{lip}"/>'
              f'<rect x="2" y="2" width="124" height="114" rx="38" fill="url(#b)"/>'
              f'<rect x="12" y="10" width="104" height="40" rx="20" fill="#ffffff" fill-opacity="0.07"/>'
              f'<rect x="3" y="3" width="122" height="112" rx="37" fill="none" stroke="#ffffff" stroke-opacity="0.2" stroke-width="3"/>',
              linear("b", top, bottom))
    write("UI/ButtonRound", 128, 128,
          '<circle cx="64" cy="68" r="60" fill="#1d2a44"/>'
          '<circle cx="64" cy="62" r="60" fill="url(#b)"/>'
          '<circle cx="64" cy="62" r="56" fill="none" stroke="#e3b868" stroke-width="5"/>'
          '<ellipse cx="64" cy="36" rx="36" ry="16" fill="#ffffff" fill-opacity="0.15"/>',
          linear("b", "#4a6a9e", "#263a5e"))
    write("UI/Tab", 128, 128,
          '<rect x="4" y="4" width="120" height="120" rx="34" fill="#ffffff" fill-opacity="0.06"/>')
    write("UI/TabSelected", 128, 128,
          '<rect x="4" y="4" width="120" height="120" rx="34" fill="url(#t)"/>'
          '<rect x="6" y="6" width="116" height="116" rx="32" fill="none" stroke="#ffd77a" stroke-width="4"/>',
          linear("t", "#4f6fa8", "#2a3f66"))
    write("UI/BarBack", 128, 128,
          '<rect x="0" y="0" width="128" height="128" rx="40" fill="#101521" fill-opacity="0.9"/>'
          '<rect x="4" y="4" width="120" height="120" rx="36" fill="none" stroke="#000000" stroke-width="6" stroke-opacity="0.4"/>')
    write("UI/BarFill", 128, 128,
          '<rect x="0" y="0" width="128" height="128" rx="40" fill="#ffffff"/>'
          '<rect x="8" y="8" width="112" height="44" rx="20" fill="#ffffff" fill-opacity="0.5"/>')
    write("UI/WaveProgress", 512, 32,
          '<rect x="0" y="0" width="512" height="32" rx="12" fill="url(#w)"/>'
          '<rect x="4" y="3" width="504" height="10" rx="5" fill="#ffffff" fill-opacity="0.35"/>',
          linear("w", "#ffffff", "#c9c9c9"))
    # Currencies: a silver coin, a gold coin, a diamond.
    for name, light, mid, dark in (("Silver", "#ffffff", "#c6ccd6", "#7d8799"),
                                   ("Gold", "#fff2a8", "#f3c13a", "#a8720e")):
        write(f"UI/{name}", 64, 64,
              f'<circle cx="32" cy="34" r="28" fill="{dark}"/>'
              f'<circle cx="32" cy="31" r="28" fill="url(#c)"/>'
              f'<circle cx="32" cy="31" r="20" fill="none" stroke="{dark}" stroke-width="3" stroke-opacity="0.7"/>'
              f'<path d="M32 17 L36 27 L47 28 L38 35 L41 46 L32 40 L23 46 L26 35 L17 28 L28 27 Z" fill="{light}" fill-opacity="0.8"/>',
              linear("c", light, mid))
    write("UI/Diamond", 64, 64,
          '<path d="M14 22 L24 10 L40 10 L50 22 L32 56 Z" fill="url(#d)" stroke="#1e6f9a" stroke-width="2.5"/>'
          '<path d="M14 22 L50 22 M24 10 L28 22 L32 56 L36 22 L40 10" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2"/>',
          linear("d", "#d8fbff", "#3cb8f0"))
    # What cannot be bought yet: nearly black, so that the game's red price reads on it.
    write("UI/ButtonGrey", 128, 128,
          '<rect x="2" y="8" width="124" height="118" rx="38" fill="#060708"/>'
          '<rect x="2" y="2" width="124" height="114" rx="38" fill="url(#b)"/>',
          linear("b", "#121418", "#0c0d10"))
    write("UI/CardFrame", 128, 128,
          '<rect x="2" y="2" width="124" height="124" rx="30" fill="url(#c)"/>'
          '<rect x="7" y="7" width="114" height="114" rx="26" fill="none" stroke="#e3b868" stroke-width="4"/>',
          linear("c", "#1f2f52", "#141f38"))
    write("UI/ChestWindow", 128, 128,
          '<rect x="2" y="2" width="124" height="124" rx="40" fill="#4a2e18"/>'
          '<rect x="8" y="8" width="112" height="112" rx="34" fill="url(#w)"/>'
          '<rect x="14" y="14" width="100" height="100" rx="30" fill="none" stroke="#f3c13a" stroke-width="4"/>',
          linear("w", "#6b4424", "#3e2614"))
    write("UI/Highlight", 128, 128, '<circle cx="64" cy="64" r="62" fill="url(#h)"/>',
          radial("h", "#fff3b0", "#ffd24a", 0.9, 0))
    write("UI/SkillReload", 128, 128,
          '<circle cx="64" cy="64" r="58" fill="none" stroke="#ffd24a" stroke-width="10"/>')
    # Health bars of the HUD: white shows the loss catching up, red the health left, fill the hero's.
    for name, colour in (("HealthWhiteBar", "#ffffff"), ("HealthRedBar", "#e8443a"), ("HeroHealthFill", "#5fd65a"),
                         ("HeroHealthBar", "#5fd65a")):
        write(f"UI/{name}", 256, 32,
              f'<rect x="0" y="0" width="256" height="32" rx="12" fill="{colour}"/>'
              '<rect x="6" y="4" width="244" height="9" rx="4" fill="#ffffff" fill-opacity="0.35"/>')
    write("UI/EnemyHealthBar", 256, 32, '<rect x="0" y="0" width="256" height="32" rx="10" fill="#e8443a"/>')
    for name, light, mid, dark in (("SilverCoin", "#ffffff", "#c6ccd6", "#7d8799"), ("GoldCoin", "#fff2a8", "#f3c13a", "#a8720e")):
        write(f"UI/{name}", 64, 64,
              f'<circle cx="32" cy="32" r="28" fill="url(#c)" stroke="{dark}" stroke-width="4"/>'
              f'<circle cx="32" cy="32" r="16" fill="none" stroke="{dark}" stroke-width="3" stroke-opacity="0.6"/>',
              linear("c", light, mid))
    write("UI/IdleChest", 128, 128,
          '<rect x="14" y="52" width="100" height="64" rx="8" fill="#8a5a2a" stroke="#3e2614" stroke-width="5"/>'
          '<path d="M14 56 Q14 18 64 18 Q114 18 114 56 Z" fill="#a8703a" stroke="#3e2614" stroke-width="5"/>'
          '<rect x="14" y="50" width="100" height="12" fill="#f3c13a" stroke="#8a5a0e" stroke-width="3"/>'
          '<rect x="54" y="56" width="20" height="26" rx="4" fill="#f3c13a" stroke="#8a5a0e" stroke-width="3"/>'
          '<path d="M40 18 L40 116 M88 18 L88 116" stroke="#f3c13a" stroke-width="6"/>'
          '<circle cx="100" cy="26" r="6" fill="#fff6c0"/>')
    write("UI/StagePresent", 64, 64,
          '<circle cx="32" cy="32" r="26" fill="#f3c13a" stroke="#8a5a0e" stroke-width="4"/>'
          '<path d="M32 16 L36 28 L48 28 L38 36 L42 48 L32 40 L22 48 L26 36 L16 28 L28 28 Z" fill="#fff6c0"/>')
    write("UI/StageInfinity", 96, 64,
          '<path d="M48 32 C36 12 12 12 12 32 C12 52 36 52 48 32 C60 12 84 12 84 32 C84 52 60 52 48 32 Z" '
          'fill="none" stroke="#f3c13a" stroke-width="8"/>')
    for name, fill, stroke in (("WavePoint", "#e3b868", "#6b4a1a"), ("WavePointOn", "#ffd24a", "#8a5a0e"),
                               ("WavePointOff", "#3a4256", "#1c2232")):
        write(f"UI/{name}", 48, 48, f'<circle cx="24" cy="24" r="18" fill="{fill}" stroke="{stroke}" stroke-width="4"/>')
    write("UI/Arrow", 64, 64,
          '<path d="M8 28 L40 28 L40 16 L58 32 L40 48 L40 36 L8 36 Z" fill="#ffe08a" stroke="#8a5a12" stroke-width="3"/>')
    icon = 'fill="#ffe6a8" stroke="#6b4a1a" stroke-width="3" stroke-linejoin="round"'
    write("UI/IconCastle", 96, 96,
          f'<path d="M14 84 L14 34 L24 34 L24 42 L34 42 L34 30 L44 30 L44 38 L52 38 L52 30 L62 30 L62 42 L72 42 L72 34 L82 34 L82 84 Z" {icon}/>'
          '<path d="M40 84 L40 62 Q48 52 56 62 L56 84 Z" fill="#6b4a1a"/>'
          '<path d="M48 30 L48 8 L66 14 L48 20" fill="#e8553c" stroke="#6b4a1a" stroke-width="2"/>')
    write("UI/IconMap", 96, 96,
          f'<path d="M10 22 L34 12 L62 22 L86 12 L86 76 L62 86 L34 76 L10 86 Z" {icon}/>'
          '<path d="M34 12 L34 76 M62 22 L62 86" stroke="#6b4a1a" stroke-width="3"/>'
          '<path d="M20 60 Q40 40 50 54 T76 34" fill="none" stroke="#e8553c" stroke-width="4" stroke-dasharray="6 5"/>')
    write("UI/IconStar", 96, 96,
          f'<path d="M48 8 L59 35 L88 37 L66 56 L73 85 L48 69 L23 85 L30 56 L8 37 L37 35 Z" {icon}/>'
          '<path d="M48 22 L55 40 L73 41 L48 60 Z" fill="#ffffff" fill-opacity="0.5"/>')
    write("UI/MusicOn", 96, 96,
          '<path d="M14 36 L30 36 L50 18 L50 78 L30 60 L14 60 Z" fill="#ffe6a8" stroke="#6b4a1a" stroke-width="3"/>'
          '<path d="M60 34 Q70 48 60 62 M68 24 Q86 48 68 72" fill="none" stroke="#ffe6a8" stroke-width="6" stroke-linecap="round"/>')
    write("UI/MusicOff", 96, 96,
          '<path d="M14 36 L30 36 L50 18 L50 78 L30 60 L14 60 Z" fill="#a9a9a9" stroke="#4a4a4a" stroke-width="3"/>'
          '<path d="M60 34 L84 62 M84 34 L60 62" stroke="#ee6b55" stroke-width="7" stroke-linecap="round"/>')
    write("UI/IconPause", 96, 96,
          '<rect x="22" y="16" width="18" height="64" rx="6" fill="#ffe6a8" stroke="#6b4a1a" stroke-width="3"/>'
          '<rect x="56" y="16" width="18" height="64" rx="6" fill="#ffe6a8" stroke="#6b4a1a" stroke-width="3"/>')
    write("UI/IconSkull", 96, 96,
          '<path d="M48 10 C24 10 14 28 16 46 C17 56 22 60 26 62 L26 76 L36 76 L36 84 L60 84 L60 76 L70 76 L70 62 C74 60 79 56 80 46 C82 28 72 10 48 10 Z" fill="#eee8da" stroke="#4a3a2a" stroke-width="3"/>'
          '<ellipse cx="35" cy="46" rx="9" ry="10" fill="#3a2a1e"/><ellipse cx="61" cy="46" rx="9" ry="10" fill="#3a2a1e"/>'
          '<path d="M48 56 L43 66 L53 66 Z" fill="#3a2a1e"/>'
          '<path d="M40 76 L40 84 M48 76 L48 84 M56 76 L56 84" stroke="#4a3a2a" stroke-width="2.5"/>')
    write("UI/IconSword", 64, 64,
          '<path d="M50 6 L58 6 L58 14 L26 46 L18 38 Z" fill="#dfe6ee" stroke="#4a5566" stroke-width="2.5"/>'
          '<path d="M12 36 L28 52 M20 44 L8 56" stroke="#8a5a12" stroke-width="6" stroke-linecap="round"/>')
    write("UI/IconHeart", 64, 64,
          '<path d="M32 56 C8 40 4 26 10 16 C16 6 28 8 32 18 C36 8 48 6 54 16 C60 26 56 40 32 56 Z" fill="#ee5a4a" stroke="#7a1e16" stroke-width="3"/>'
          '<ellipse cx="20" cy="20" rx="6" ry="4" fill="#ffffff" fill-opacity="0.5"/>')
    write("UI/Emblem", 200, 200,
          '<path d="M100 12 L176 40 C176 110 146 160 100 188 C54 160 24 110 24 40 Z" fill="url(#e)" stroke="#e3b868" stroke-width="8"/>'
          '<path d="M62 140 L138 56 M138 140 L62 56" stroke="#dfe6ee" stroke-width="12" stroke-linecap="round"/>'
          '<path d="M52 130 L72 150 M148 130 L128 150" stroke="#8a5a12" stroke-width="12" stroke-linecap="round"/>'
          '<circle cx="100" cy="98" r="18" fill="#f3c13a" stroke="#6b4a1a" stroke-width="4"/>',
          linear("e", "#3d5f9a", "#1f3357"))


# ------------------------------------------------------------------------------------ field

def field():
    tufts = "".join(
        f'<path d="M{x} {y} l-3 -9 M{x} {y} l1 -11 M{x} {y} l5 -8" stroke="#3f7a2e" stroke-width="2" stroke-linecap="round"/>'
        for x, y in ((14, 22), (52, 40), (96, 18), (30, 78), (78, 70), (112, 96), (60, 110), (18, 118), (100, 52)))
    spots = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.6:.1f}" fill="#6fae4e" fill-opacity="0.55"/>'
                    for x, y, r in ((40, 20, 14), (100, 80, 18), (20, 96, 12), (84, 30, 10), (64, 64, 16)))
    write("Field/Grass", 128, 128, f'<rect width="128" height="128" fill="#5a9442"/>{spots}{tufts}')
    write("Field/Path", 256, 256,
          '<rect x="16" y="0" width="224" height="256" rx="90" fill="url(#d)"/>'
          + "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="4" fill="#8f7650"/>' for x, y in
                    ((80, 40), (150, 90), (110, 170), (170, 220), (60, 200), (190, 140))),
          linear("d", "#b79a6a", "#a08355"))
    write("Field/SpawnEdge", 256, 64,
          '<rect x="0" y="4" width="256" height="56" rx="26" fill="#4a3424" fill-opacity="0.28"/>'
          '<path d="M10 52 L246 52" stroke="#d94a36" stroke-width="3" stroke-dasharray="12 9" stroke-opacity="0.8"/>')
    write("Field/Platform", 256, 256,
          '<circle cx="128" cy="128" r="124" fill="#6d6a64"/>'
          '<circle cx="128" cy="128" r="112" fill="url(#s)"/>'
          '<circle cx="128" cy="128" r="70" fill="none" stroke="#5a564f" stroke-width="5"/>'
          + "".join(f'<path d="M128 128 L{128 + 112 * c:.1f} {128 + 112 * s:.1f}" stroke="#5a564f" stroke-width="4"/>'
                    for c, s in ((1, 0), (0.5, 0.866), (-0.5, 0.866), (-1, 0), (-0.5, -0.866), (0.5, -0.866)))
          + '<circle cx="128" cy="128" r="26" fill="#e3b868" stroke="#6b4a1a" stroke-width="5"/>',
          radial("s", "#b3aea4", "#8a857c"))
    write("Field/Stone", 64, 48,
          '<path d="M6 44 Q4 22 22 14 Q40 4 54 20 Q62 32 58 44 Z" fill="#8c8a86" stroke="#55524d" stroke-width="3"/>'
          '<path d="M18 22 Q30 14 40 18" stroke="#c4c1bb" stroke-width="3" fill="none"/>')
    write("Field/Flowers", 64, 48,
          '<path d="M20 46 L22 28 M34 46 L34 22 M46 46 L44 30" stroke="#3f7a2e" stroke-width="3"/>'
          '<circle cx="22" cy="26" r="6" fill="#ffe36a"/><circle cx="34" cy="20" r="6" fill="#ffffff"/>'
          '<circle cx="44" cy="28" r="6" fill="#f58ac0"/>')
    write("Field/Tuft", 64, 48,
          '<path d="M32 46 L20 14 M32 46 L30 8 M32 46 L42 12 M32 46 L52 22 M32 46 L12 26" '
          'stroke="#3b7029" stroke-width="4" stroke-linecap="round"/>')


def effects():
    write("Effects/Shadow", 64, 32, '<ellipse cx="32" cy="16" rx="31" ry="15" fill="url(#s)"/>',
          radial("s", "#000000", "#000000", 0.45, 0))
    write("Effects/Glow", 128, 128, '<circle cx="64" cy="64" r="63" fill="url(#g)"/>',
          radial("g", "#ffffff", "#ffffff", 0.9, 0))
    write("Effects/Arrow", 64, 16,
          '<path d="M4 8 L48 8" stroke="#8a5a12" stroke-width="4"/>'
          '<path d="M46 2 L62 8 L46 14 Z" fill="#dfe6ee" stroke="#4a5566" stroke-width="1.5"/>'
          '<path d="M4 8 L12 2 M4 8 L12 14" stroke="#f5f5f5" stroke-width="3"/>')
    write("Effects/Slash", 96, 48,
          '<path d="M4 40 Q48 -8 92 40 Q48 12 4 40 Z" fill="#eef6ff" fill-opacity="0.85" stroke="#9fc4ff" stroke-width="2"/>')
    write("Effects/Fireball", 64, 64, '<circle cx="32" cy="32" r="30" fill="url(#f)"/>'
          '<circle cx="32" cy="32" r="12" fill="#fff6c0"/>', radial("f", "#ffd24a", "#e84a1a", 1, 0.2))
    write("Effects/Splash", 128, 64, '<ellipse cx="64" cy="32" rx="62" ry="30" fill="url(#f)"/>',
          radial("f", "#ffb02e", "#e8401a", 0.85, 0))
    write("Effects/IceShard", 24, 64,
          '<path d="M12 2 L20 40 L12 62 L4 40 Z" fill="url(#i)" stroke="#2a7fb8" stroke-width="2"/>',
          linear("i", "#ffffff", "#7fd6ff"))
    write("Effects/IcyRain", 256, 128, '<ellipse cx="128" cy="64" rx="126" ry="62" fill="url(#c)"/>',
          radial("c", "#bfeaff", "#7fd6ff", 0.55, 0))


# ------------------------------------------------------------------------------------ heroes
# Heroes are drawn in a 120 x 160 box, feet at the bottom centre (60, 156), facing right.

def legs(color, boots):
    return (f'<rect x="46" y="116" width="12" height="32" rx="5" fill="{color}"/>'
            f'<rect x="62" y="116" width="12" height="32" rx="5" fill="{color}"/>'
            f'<rect x="43" y="144" width="17" height="10" rx="4" fill="{boots}"/>'
            f'<rect x="61" y="144" width="19" height="10" rx="4" fill="{boots}"/>')


def head(skin="#f2c9a0", hair=None):
    h = f'<circle cx="62" cy="50" r="20" fill="{skin}" stroke="#7a5236" stroke-width="2"/>'
    h += '<circle cx="70" cy="48" r="2.6" fill="#2a1a10"/>'
    if hair:
        h += hair
    return h


def pose(body, kind):
    """Wraps a figure: idle as drawn, attack leaning in, death lying on its back."""
    if kind == "Attack":
        return f'<g transform="rotate(8 60 156)">{body}</g>'
    if kind == "Death":
        return f'<g transform="translate(0 30) rotate(-82 60 150)" opacity="0.85">{body}</g>'
    return body


def hero(name, parts_for):
    for kind in ("", "Attack", "Death"):
        body, extra = parts_for(kind)
        write(f"Heroes/{name}{kind}", 120, 160, pose(body, kind) + extra)


def swordsman(kind):
    sword_angle = -100 if kind == "Attack" else -20
    body = legs("#3e4a5c", "#2a2f38")
    body += '<path d="M38 72 Q60 62 84 72 L86 120 L36 120 Z" fill="url(#armour)" stroke="#2a3446" stroke-width="3"/>'
    body += '<rect x="38" y="108" width="48" height="8" fill="#8a5a12"/>'
    body += head(hair="")
    body += ('<path d="M40 48 Q40 26 62 26 Q84 26 84 48 L80 52 L44 52 Z" fill="#b8c4d4" stroke="#4a5566" stroke-width="3"/>'
             '<path d="M62 26 Q66 10 80 14 Q70 18 68 28" fill="#d8402c"/>'
             '<rect x="58" y="42" width="26" height="6" fill="#4a5566"/>')
    # the sword in the near hand, the shield on the far arm
    body += (f'<g transform="rotate({sword_angle} 84 92)">'
             '<rect x="80" y="30" width="8" height="58" rx="2" fill="#e6ecf2" stroke="#4a5566" stroke-width="2"/>'
             '<rect x="72" y="86" width="24" height="7" rx="3" fill="#c9a13a"/>'
             '<rect x="81" y="92" width="6" height="14" fill="#6b4a1a"/></g>')
    body += ('<path d="M18 74 L50 74 L50 104 Q34 124 18 104 Z" fill="url(#shield)" stroke="#6b4a1a" stroke-width="3"/>'
             '<path d="M34 78 L34 114 M22 90 L46 90" stroke="#f3c13a" stroke-width="4"/>')
    return body, ""


def archer(kind):
    draw = 30 if kind == "Attack" else 14
    body = legs("#5a4630", "#3a2a1e")
    body += '<rect x="30" y="70" width="12" height="46" rx="4" fill="#7a5230" transform="rotate(-18 36 92)"/>'  # quiver
    body += '<path d="M30 64 L34 60 L38 66 M36 62 L40 58 L42 66" stroke="#f5f5f5" stroke-width="3"/>'
    body += '<path d="M40 72 Q60 64 82 72 L84 120 L38 120 Z" fill="url(#leather)" stroke="#4a3220" stroke-width="3"/>'
    body += '<path d="M40 96 L84 96" stroke="#3a2a1e" stroke-width="4"/>'
    body += head()
    body += '<path d="M40 52 Q38 24 62 24 Q86 24 86 46 L78 40 Q62 34 46 44 L44 58 Z" fill="#3f7a3a" stroke="#23461f" stroke-width="3"/>'
    # the bow held out in front, the string drawn back when shooting
    body += ('<path d="M92 52 Q112 92 92 132" fill="none" stroke="#8a5a12" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M92 52 L{92 - draw} 92 L92 132" fill="none" stroke="#f0f0f0" stroke-width="2"/>'
             '<rect x="70" y="84" width="24" height="10" rx="4" fill="#f2c9a0"/>')
    if kind == "Attack":
        body += '<path d="M60 92 L110 92" stroke="#6b4a1a" stroke-width="3"/><path d="M108 86 L118 92 L108 98 Z" fill="#dfe6ee"/>'
    return body, ""


def wizard(kind):
    staff_angle = 25 if kind == "Attack" else 0
    body = '<path d="M34 148 L44 72 Q62 62 80 72 L90 148 Z" fill="url(#robe)" stroke="#2e1a4a" stroke-width="3"/>'
    body += '<path d="M62 72 L62 148" stroke="#f3c13a" stroke-width="3"/>'
    body += head()
    body += '<path d="M46 56 Q62 92 80 56 Q70 66 62 64 Q54 66 46 56 Z" fill="#f4f4f4" stroke="#bcbcbc" stroke-width="2"/>'
    body += ('<path d="M34 44 L90 44 L70 36 L58 2 L50 36 Z" fill="#4b2a7a" stroke="#2e1a4a" stroke-width="3"/>'
             '<path d="M56 22 l2 5 l5 1 l-4 3 l1 5 l-4 -3 l-4 3 l1 -5 l-4 -3 l5 -1 Z" fill="#f3c13a"/>')
    glow = "#ff9a2a" if kind == "Attack" else "#8fd0ff"
    body += (f'<g transform="rotate({staff_angle} 92 140)">'
             '<rect x="89" y="40" width="7" height="108" rx="3" fill="#7a5230" stroke="#4a3220" stroke-width="2"/>'
             f'<circle cx="92" cy="36" r="11" fill="{glow}" stroke="#ffffff" stroke-width="2"/></g>')
    body += '<circle cx="90" cy="96" r="7" fill="#f2c9a0"/>'
    return body, ""


def healer(kind):
    body = '<path d="M36 148 L44 72 Q62 62 80 72 L88 148 Z" fill="url(#white)" stroke="#8a7a5a" stroke-width="3"/>'
    body += '<path d="M44 140 L80 140" stroke="#f3c13a" stroke-width="5"/>'
    body += '<path d="M58 80 L66 80 L66 88 L74 88 L74 96 L66 96 L66 104 L58 104 L58 96 L50 96 L50 88 L58 88 Z" fill="#f3c13a"/>'
    body += head(hair='<path d="M42 52 Q40 28 62 28 Q84 28 82 52 Q80 40 62 38 Q46 40 42 52 Z" fill="#e8c060"/>')
    body += '<path d="M42 40 Q62 18 82 40" fill="none" stroke="#f3c13a" stroke-width="4"/>'
    lift = -14 if kind == "Attack" else 0
    body += (f'<g transform="translate(0 {lift})">'
             '<rect x="88" y="44" width="6" height="104" rx="3" fill="#c9a13a" stroke="#6b4a1a" stroke-width="2"/>'
             '<circle cx="91" cy="38" r="12" fill="none" stroke="#f3c13a" stroke-width="5"/>'
             '<circle cx="91" cy="38" r="5" fill="#ffffff"/></g>')
    body += '<circle cx="89" cy="98" r="7" fill="#f2c9a0"/>'
    extra = ""
    if kind == "Attack":
        extra = ('<circle cx="91" cy="24" r="18" fill="#fff6a0" fill-opacity="0.5"/>'
                 '<path d="M91 2 L91 46 M69 24 L113 24" stroke="#ffffff" stroke-width="3" stroke-opacity="0.8"/>')
    return body, extra


HERO_DEFS = (linear("armour", "#c9d4e2", "#6f7f96") + linear("shield", "#3d6fb8", "#1f3d70")
             + linear("leather", "#a06a3a", "#6b4424") + linear("robe", "#7a44b8", "#3e2066")
             + linear("white", "#ffffff", "#d8d2c4"))


def heroes():
    for name, parts in (("Swordsman", swordsman), ("Archer", archer), ("Wizard", wizard), ("Healer", healer)):
        for kind in ("", "Attack", "Death"):
            body, extra = parts(kind)
            write(f"Heroes/{name}{kind}", 120, 160, pose(body, kind) + extra, HERO_DEFS)


# ----------------------------------------------------------------------------------- enemies
# Enemies are drawn in a 120 x 120 box, feet at the bottom centre, facing right (towards the
# heroes when the window mirrors them).

def imp(skin, dark, horn, crown=False, attack=False):
    arm = -50 if attack else 10
    body = (f'<ellipse cx="60" cy="80" rx="34" ry="32" fill="{skin}" stroke="{dark}" stroke-width="4"/>'
            f'<path d="M36 56 L30 30 L48 50 Z M84 56 L90 30 L72 50 Z" fill="{horn}" stroke="{dark}" stroke-width="3"/>'
            '<ellipse cx="70" cy="72" rx="8" ry="9" fill="#ffffff"/><circle cx="73" cy="73" r="4" fill="#1a0a0a"/>'
            '<ellipse cx="50" cy="72" rx="7" ry="8" fill="#ffffff"/><circle cx="53" cy="73" r="3.5" fill="#1a0a0a"/>'
            f'<path d="M52 92 Q64 100 76 92" stroke="{dark}" stroke-width="4" fill="none"/>'
            f'<rect x="44" y="106" width="12" height="12" rx="4" fill="{dark}"/><rect x="64" y="106" width="12" height="12" rx="4" fill="{dark}"/>'
            f'<g transform="rotate({arm} 90 84)"><path d="M88 84 L108 78 L110 86 L92 92 Z" fill="{skin}" stroke="{dark}" stroke-width="3"/>'
            '<path d="M106 74 L116 70 L112 80 Z" fill="#eeeeee"/></g>')
    if crown:
        body += ('<path d="M38 50 L42 26 L52 40 L60 20 L68 40 L78 26 L82 50 Z" fill="#f3c13a" stroke="#8a5a12" stroke-width="3"/>'
                 '<circle cx="60" cy="40" r="4" fill="#e8553c"/>')
    return body


def brute(skin, dark, crown=False, attack=False):
    club = -70 if attack else -10
    body = (f'<rect x="40" y="96" width="16" height="22" rx="5" fill="{dark}"/><rect x="66" y="96" width="16" height="22" rx="5" fill="{dark}"/>'
            f'<path d="M26 100 Q20 50 60 44 Q100 50 94 100 Z" fill="{skin}" stroke="{dark}" stroke-width="4"/>'
            f'<circle cx="62" cy="38" r="20" fill="{skin}" stroke="{dark}" stroke-width="4"/>'
            '<path d="M62 34 L80 34" stroke="#1a0a0a" stroke-width="4"/><circle cx="74" cy="40" r="3" fill="#1a0a0a"/>'
            '<path d="M66 50 L70 44 L74 50" fill="#ffffff"/>'
            '<rect x="34" y="76" width="52" height="10" fill="#6b4424"/>'
            f'<g transform="rotate({club} 92 70)"><rect x="88" y="20" width="10" height="56" rx="4" fill="#7a5230" stroke="#4a3220" stroke-width="2"/>'
            '<ellipse cx="93" cy="20" rx="12" ry="16" fill="#8a6240" stroke="#4a3220" stroke-width="3"/></g>')
    if crown:
        body += ('<path d="M44 26 L46 4 L56 16 L62 0 L68 16 L78 4 L80 26 Z" fill="#f3c13a" stroke="#8a5a12" stroke-width="3"/>')
    return body


def knight(metal, dark, eye, crown=False, attack=False):
    spear = 80 if attack else 40
    body = (f'<rect x="44" y="92" width="12" height="26" rx="4" fill="{dark}"/><rect x="64" y="92" width="12" height="26" rx="4" fill="{dark}"/>'
            f'<path d="M34 96 L38 54 Q60 44 82 54 L86 96 Z" fill="{metal}" stroke="{dark}" stroke-width="4"/>'
            f'<path d="M42 52 Q40 18 60 16 Q80 18 78 52 Z" fill="{metal}" stroke="{dark}" stroke-width="4"/>'
            f'<rect x="50" y="32" width="28" height="7" fill="{dark}"/><circle cx="70" cy="35" r="3" fill="{eye}"/>'
            f'<path d="M24 58 L40 58 L40 84 Q32 94 24 84 Z" fill="{dark}" stroke="{metal}" stroke-width="2"/>'
            f'<g transform="rotate({spear} 86 76)"><rect x="83" y="6" width="6" height="96" fill="#5a4630"/>'
            '<path d="M80 8 L86 -8 L92 8 Z" fill="#dfe6ee" stroke="#4a5566" stroke-width="2"/></g>')
    if crown:
        body += ('<path d="M42 20 L44 0 L54 12 L60 -4 L66 12 L76 0 L78 20 Z" fill="#f3c13a" stroke="#8a5a12" stroke-width="3"/>')
    return body


def orb(light, mid, dark):
    return (f'<path d="M30 56 Q6 40 10 24 Q24 36 40 48 Z M90 56 Q114 40 110 24 Q96 36 80 48 Z" fill="#ffffff" stroke="{dark}" stroke-width="3"/>'
            f'<circle cx="60" cy="64" r="32" fill="url(#o)" stroke="{dark}" stroke-width="4"/>'
            f'<ellipse cx="50" cy="52" rx="10" ry="7" fill="#ffffff" fill-opacity="0.7"/>'
            f'<path d="M60 44 L66 60 L82 62 L68 72 L72 88 L60 78 L48 88 L52 72 L38 62 L54 60 Z" fill="{light}" fill-opacity="0.5"/>')


def enemies():
    looks = {
        "Easy": lambda a: imp("#e0483a", "#6a1a14", "#f0e0c0", attack=a),
        "Medium": lambda a: brute("#e89040", "#6a3a14", attack=a),
        "Hard": lambda a: knight("#7d8799", "#262a33", "#ff3a2a", attack=a),
        "BossEasy": lambda a: imp("#b8201a", "#40100c", "#2a2a2a", crown=True, attack=a),
        "BossMedium": lambda a: brute("#c86a20", "#3a1e0a", crown=True, attack=a),
        "BossHard": lambda a: knight("#3a3f4c", "#0e1014", "#ff2a10", crown=True, attack=a),
    }
    for name, draw in looks.items():
        write(f"Enemies/{name}", 120, 120, draw(False))
        write(f"Enemies/{name}Attack", 120, 120, f'<g transform="rotate(10 60 118)">{draw(True)}</g>')
    for name, colours in (("SilverOrb", ("#ffffff", "#c6ccd6", "#6d7789")),
                          ("GoldenOrb", ("#fff2a8", "#f3c13a", "#8a5a0e"))):
        for kind in ("", "Attack"):
            write(f"Enemies/{name}{kind}", 120, 120, orb(*colours), radial("o", colours[0], colours[1]))


# -------------------------------------------------------------------------------------- icon
# The swordsman on the defended point, an imp coming at him: the game in one square picture.

def icon():
    platform = ('<circle cx="128" cy="128" r="124" fill="#6d6a64"/>'
                '<circle cx="128" cy="128" r="112" fill="url(#s)"/>'
                '<circle cx="128" cy="128" r="70" fill="none" stroke="#5a564f" stroke-width="5"/>')
    body, _ = swordsman("")
    write("herodefence", 256, 256,
          '<rect x="8" y="8" width="240" height="240" rx="44" fill="url(#sky)"/>'
          '<path d="M8 150 L248 150 L248 204 Q248 248 204 248 L52 248 Q8 248 8 204 Z" fill="#5a9442"/>'
          f'<g transform="translate(34 150) scale(0.62 0.28)">{platform}</g>'
          '<ellipse cx="200" cy="196" rx="26" ry="8" fill="#000000" fill-opacity="0.3"/>'
          f'<g transform="translate(250 92) scale(-0.9 0.9)">{imp("#e0483a", "#6a1a14", "#f0e0c0")}</g>'
          f'<g transform="translate(20 14) scale(1.3)">{body}</g>'
          '<rect x="8" y="8" width="240" height="240" rx="44" fill="none" stroke="#23461f" stroke-width="6"/>',
          HERO_DEFS + linear("sky", "#8fd0ff", "#d8f0ff") + radial("s", "#b3aea4", "#8a857c"),
          root=os.path.join(ROOT, "..", "..", "packaging"))


if __name__ == "__main__":
    ui()
    field()
    effects()
    heroes()
    enemies()
    icon()
