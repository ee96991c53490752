#!/usr/bin/env python3
"""The browser version played in headless Chromium: the page served from 127.0.0.1, the menu, a
run through its first card offer and a wave, the pause key, the run's end by a tap, the shop, the
music toggle; screenshots checked as the desktop window test checks its own; then a reload that
must keep the gold and the upgrade, a second tab that must leave the save to the first, the idle
chest on the browser's clock, and a wide window at twice the pixel ratio.

Usage: web_test.py DIST [--out DIR] [--measure]
--measure also prints the frame times with 1,000 enemies and the page's download size."""
import argparse
import gzip
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402

WIDTH, HEIGHT = 540, 960
LETTERBOX = (16, 20, 18)  # the window's colour outside the portrait frame


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = []

    def expect(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed.append(what)
            print("FAILED: " + what, flush=True)
        return condition

    def require(self, condition, what):
        if not self.expect(condition, what):
            raise Stop(what)


class Stop(Exception):
    pass


def looks_like_ground(p):
    r, g, b = p
    return g > r + 25 and g > b + 25


def distinct_colours(picture):
    seen = set()
    flat = [p for row in picture.pixels for p in row]
    for i in range(0, len(flat), 97):
        r, g, b = flat[i]
        seen.add((r & 0xF0, g & 0xF0, b & 0xF0))
    return len(seen)


def share_differing(a, b):
    differing = total = 0
    for row_a, row_b in zip(a.pixels, b.pixels):
        for p, q in zip(row_a[::3], row_b[::3]):
            total += 1
            if abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 30:
                differing += 1
    return differing / max(1, total)


class Game:
    """One tab of the game and its test hook."""

    def __init__(self, tab, url, checks):
        self.tab, self.url, self.checks = tab, url, checks

    def open(self, seconds=90):
        self.tab.navigate(self.url)
        return self.wait_started(seconds)

    def reload(self):
        self.tab.evaluate("window.beforeReload = true")
        self.tab.send("Page.reload")
        self.tab.wait_for("!window.beforeReload", 30, "the page to reload")
        return self.wait_started()

    def wait_started(self, seconds=90, hold=True):
        start = time.monotonic()
        self.tab.wait_for("window.herodefence && herodefence.started === true", seconds, "the game to start")
        # Only the commands run frames from here on: a screenshot shows what they then answer.
        if hold:
            self.tab.evaluate("herodefence.hold(true)")
        return time.monotonic() - start

    def command(self, line):
        text = self.tab.evaluate("herodefence.command(%s)" % json.dumps(line))
        self.checks.require("[error]" not in text, "%s: %s" % (line, text.strip()))
        return [l[2:] for l in text.splitlines() if l.startswith("= ")]

    def get(self, field):
        values = self.command("get " + field)
        self.checks.require(len(values) == 1, "get %s answered %r" % (field, values))
        return values[0]

    def number(self, field):
        return float(self.get(field))

    def rect(self, name):
        x, y, w, h = (int(v) for v in self.command("rect " + name)[0].split())
        return x, y, w, h

    def centre(self, name):
        """The middle of a UI element in the page's CSS pixels (the game's are device pixels)."""
        x, y, w, h = self.rect(name)
        return (x + w / 2) / self.tab.scale, (y + h / 2) / self.tab.scale

    def click(self, name):
        self.tab.mouse_click(*self.centre(name))
        self.command("frames 2")

    def tap(self, name):
        self.tab.tap(*self.centre(name))
        self.command("frames 2")

    def pages(self):
        state = json.loads(self.command("state")[0])
        return {p["name"]: p["alpha"] for p in state["pages"]}, state

    def stored(self):
        """Waits until every change to the save folder is in IndexedDB."""
        self.command("advance 0.5")  # a preference save waits up to 0.25 s of the game's time
        self.tab.wait_for("herodefence.saveFolderStored()", 30, "the save folder to be stored")


def shoot(game, out, name, pictures, checks, width=WIDTH, height=HEIGHT):
    path = game.tab.screenshot(os.path.join(out, name))
    picture = png.read(path)
    ok = checks.expect(picture.width == width and picture.height == height,
                       "%s is %dx%d, not %dx%d" % (name, picture.width, picture.height, width, height))
    checks.expect(distinct_colours(picture) > 40, "%s shows more than a few flat colours" % name)
    if ok:
        pictures[name] = picture
    return picture


def play(dist, out, checks, measure):
    server = browser.Server(dist)
    chromium = browser.Browser(WIDTH, HEIGHT)
    try:
        first = Game(chromium.tab(), server.url, checks)
        seconds = first.open()
        print("the page started in %.1f s" % seconds, flush=True)
        pictures = {}
        canvas = first.tab.evaluate("[Module.canvas.width, Module.canvas.height]")
        checks.expect(canvas == [WIDTH, HEIGHT], "the canvas is %r, the window %dx%d" % (canvas, WIDTH, HEIGHT))
        checks.expect(first.tab.evaluate("document.getElementById('loading').hidden"), "the loading bar is gone")
        shoot(first, out, "menu.png", pictures, checks)

        # A run: the first card offer, then a wave.
        first.click("MenuStartButton")
        checks.expect(first.tab.evaluate("herodefence.audioState()") == "running", "sound runs after the first press")
        first.command("advance 1.5")
        pages, state = first.pages()
        checks.expect(pages.get("UpgradeCardsPanelPage") == 1.0, "the card offer is shown: %r" % pages)
        checks.expect(len(state.get("offerCards", [])) > 0, "the offer has cards")
        shoot(first, out, "offer.png", pictures, checks)
        first.command("debug start-wave")
        first.command("advance 7")
        wave = shoot(first, out, "wave.png", pictures, checks)
        for name in ("Swordsman", "Archer", "Wizard", "Healer", "EnemyEasy"):
            x, y = (int(v) for v in first.command("project " + name)[0].split())
            if checks.expect(0 <= x < WIDTH and 0 <= y < HEIGHT, "%s stands on screen (%d, %d)" % (name, x, y)):
                checks.expect(not looks_like_ground(wave.at(x, y)), "%s is drawn at (%d, %d)" % (name, x, y))

        # Space pauses and continues, as on the desktop.
        first.tab.key(" ", "Space", 32)
        first.command("advance 0.5")
        checks.expect(first.pages()[0].get("PausePage") == 1.0, "Space shows the pause page")
        shoot(first, out, "pause.png", pictures, checks)
        first.tab.key(" ", "Space", 32)
        first.command("advance 0.5")
        checks.expect(first.pages()[0].get("PausePage") == 0.0, "Space again continues the run")

        # The heroes clear the wave and earn gold; then they fall, and a tap ends the run.
        for _ in range(14):
            first.command("advance 1")
            first.command("debug damage-enemies 100000")
            if first.number("WaveManager.CurWaveNumber") >= 2:
                break
        first.command("advance 2")  # the coins fly to the counter
        earned = first.number("SilverGoldManager.GoldNumber")
        checks.expect(earned > 0, "the cleared wave earned gold (%g)" % earned)
        first.command("debug damage-heroes 100000")
        first.command("advance 2")
        shoot(first, out, "end.png", pictures, checks)
        checks.expect(first.pages()[0].get("GameEndPage") == 1.0, "the run's end is shown")
        first.tap("EndGameButton")
        first.command("advance 1")
        checks.expect(first.pages()[0].get("GameEndPage") == 0.0, "a tap on the end button ends the run")
        checks.expect(first.get("MainUIPagesManager.cur_menu_page_type") == "Menu", "the menu is back")

        # The shop: an upgrade bought with the gold earned and some of the debug options'.
        first.command("debug add-gold 100")
        first.click("MenuExploreButton")
        first.command("advance 0.5")
        card = "StandartExploreUpgradeCardScript@ExploreSwordsmanAttackDamageBuyButtonCard"
        price = first.number(card + ".price")
        before = first.number("SilverGoldManager.GoldNumber")
        first.click("ExploreSwordsmanAttackDamageBuyButton")
        first.command("advance 0.5")
        gold = first.number("SilverGoldManager.GoldNumber")
        level = first.get(card + "._lvl_text")
        checks.expect(abs(gold - (before - price)) < 1e-3, "the purchase cost its price: %g - %g = %g" % (before, price, gold))
        checks.expect(level == "Level 2", "the upgrade was bought: %s" % level)
        shoot(first, out, "shop.png", pictures, checks)

        # The music toggle.
        first.click("MenuMainButton")
        first.command("advance 0.5")
        first.click("MusicButton")
        checks.expect(first.get("MusicManager.mute") == "true", "the music button mutes the music")
        first.command("advance 0.5")
        muted = shoot(first, out, "muted.png", {}, checks)
        # The button shows the music off: its picture changed, and little else did.
        x, y, w, h = first.rect("MusicButton")
        menu = pictures.get("menu.png")
        if menu and muted.width == menu.width:
            changed = sum(1 for j in range(y, y + h) for i in range(x, x + w)
                          if sum(abs(a - b) for a, b in zip(menu.at(i, j), muted.at(i, j))) > 60)
            checks.expect(changed > w * h / 20, "the music button looks muted (%d pixels changed)" % changed)

        # Hiding the page saves what waits to be saved, as a window's losing focus does: of two
        # changes in one moment the second waits for the spacing of saves.
        first.command("debug add-gold 5")
        first.command("debug add-gold 5")
        saved = lambda: json.loads(first.tab.evaluate("FS.readFile('/save/prefs.json', {encoding: 'utf8'})"))["GoldNumber"]
        checks.expect(abs(saved() - (gold + 5)) < 1e-3, "the first change is saved at once (%g)" % saved())
        first.tab.evaluate("Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                           "document.dispatchEvent(new Event('visibilitychange'))")
        checks.expect(abs(saved() - (gold + 10)) < 1e-3, "hiding the page saved the second (%g)" % saved())
        first.tab.wait_for("herodefence.saveFolderStored()", 30, "the save folder to be stored")
        first.tab.evaluate("Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});"
                           "document.dispatchEvent(new Event('visibilitychange'))")
        gold += 10

        names = sorted(pictures)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                checks.expect(share_differing(pictures[a], pictures[b]) > 0.02, "%s and %s look different" % (a, b))

        # A reload keeps what the save folder holds.
        first.stored()
        first.reload()
        checks.expect(abs(first.number("SilverGoldManager.GoldNumber") - gold) < 1e-3, "the gold is there after a reload")
        first.click("MenuExploreButton")
        first.command("advance 0.5")
        checks.expect(first.get(card + "._lvl_text") == "Level 2", "the upgrade is there after a reload")
        checks.expect(first.get("MusicManager.mute") == "true", "the music stays muted after a reload")
        first.click("MenuMainButton")

        # A second tab on the same site leaves the save to the first and says so; it starts once
        # the first is closed.
        second = Game(chromium.tab(), server.url, checks)
        second.tab.navigate(server.url)
        second.tab.wait_for("(function () { var n = document.getElementById('notice');"
                            " return !!n && n.style.display === 'block'; })()", 30, "the second tab's notice")
        time.sleep(1.5)
        checks.expect(not second.tab.evaluate("!!(window.herodefence && herodefence.started)"),
                      "the second tab does not start while the first owns the save")
        notice = second.tab.evaluate("document.getElementById('notice').textContent")
        checks.expect("another tab" in notice, "the second tab says why: %s" % notice)
        second.tab.screenshot(os.path.join(out, "second-tab.png"))
        first.stored()
        first.tab.close()
        second.wait_started(60)
        checks.expect(abs(second.number("SilverGoldManager.GoldNumber") - gold) < 1e-3,
                      "the second tab plays on with the save once the first is closed")
        second.stored()
        second.tab.close()

        # The idle chest counts on the browser's clock: a page whose clock is two hours on sees
        # two hours away.
        later = Game(chromium.tab(before_load="(function(){var now=Date.now.bind(Date);"
                                              "Date.now=function(){return now()+7200000;};})();"),
                     server.url, checks)
        later.open()
        away = later.number("IdleChestAwayEarnings.awayMinutes")
        checks.expect(119 <= away <= 125, "two hours on the browser's clock are two hours away (%g min)" % away)
        checks.expect(later.get("IdleChestAwayEarnings.shown") == "true", "the menu tells what the chest gathered")
        later.command("advance 0.5")
        later.tab.screenshot(os.path.join(out, "away.png"))
        later.tab.close()

        # A wide window at twice the pixel ratio: the canvas has the device's pixels, the
        # portrait layout stands in the middle with bars beside it, and a press lands where it is.
        wide = Game(chromium.tab(960, 600, 2), server.url, checks)
        wide.open()
        canvas = wide.tab.evaluate("[Module.canvas.width, Module.canvas.height]")
        checks.expect(canvas == [1920, 1200], "the canvas has the device's pixels: %r" % canvas)
        wide.command("advance 0.5")
        picture = shoot(wide, out, "wide.png", {}, checks, 1920, 1200)
        if picture.width == 1920:
            bar = [picture.at(8, y) for y in range(0, 1200, 50)] + [picture.at(1911, y) for y in range(0, 1200, 50)]
            checks.expect(all(max(abs(c - l) for c, l in zip(p, LETTERBOX)) < 8 for p in bar),
                          "bars beside the portrait layout: %r" % bar[:3])
            # The portrait frame is 675 pixels wide in the middle: the field shows along its inside.
            inside = [picture.at(680, y) for y in range(150, 1150, 50)]
            grass = sum(1 for p in inside if looks_like_ground(p))
            checks.expect(grass > len(inside) / 2, "the field inside the frame's edge (%d of %d)" % (grass, len(inside)))
        x, y, w, h = wide.rect("MenuStartButton")
        checks.expect(h > w / 4 and 960 - w < x + w / 2 < 960 + w, "the start button stands in the middle: %r" % ((x, y, w, h),))
        wide.click("MenuStartButton")
        wide.command("advance 1.5")
        checks.expect(wide.pages()[0].get("UpgradeCardsPanelPage") == 1.0, "a press at twice the pixel ratio starts a run")

        wide.tab.close()

        # Where the Web Locks API is missing, a mark in localStorage lets one tab own the save.
        no_locks = "delete Navigator.prototype.locks;"
        owner = Game(chromium.tab(before_load=no_locks), server.url, checks)
        owner.open()
        checks.expect(owner.tab.evaluate("herodefence.saveOwnership") == "local-storage", "the page does without Web Locks")
        waiting = Game(chromium.tab(before_load=no_locks), server.url, checks)
        waiting.tab.navigate(server.url)
        waiting.tab.wait_for("(function () { var n = document.getElementById('notice');"
                             " return !!n && n.style.display === 'block'; })()", 30, "the waiting tab's notice")
        time.sleep(3.5)  # longer than a mark lives without its owner renewing it
        checks.expect(not waiting.tab.evaluate("!!(window.herodefence && herodefence.started)"),
                      "the waiting tab does not start while the owner lives")
        owner.stored()
        owner.tab.close()
        waiting.wait_started(30)
        checks.expect(abs(waiting.number("SilverGoldManager.GoldNumber") - gold) < 1e-3, "the waiting tab took the save over")
        waiting.tab.close()

        if measure:
            measure_frames(Game(chromium.tab(), server.url, checks))
    finally:
        chromium.close()
        server.close()


def measure_frames(game):
    """Frame times with 1,000 enemies, in frames the browser paces itself."""
    game.open()
    game.click("MenuStartButton")
    game.command("advance 1.5")
    game.tab.evaluate("herodefence.hold(false)")
    game.command("debug start-wave")
    game.command("debug spawn-enemies 1000")
    game.command("advance 2")
    game.command("frame-times clear")
    frames = game.tab.evaluate(
        "new Promise(function (done) { var n = 0, start = performance.now();"
        " function step() { if (performance.now() - start >= 5000) done(n); else { n++; requestAnimationFrame(step); } }"
        " requestAnimationFrame(step); })", timeout=60)
    print("1,000 enemies: %s; %.1f animation frames a second" % (game.command("frame-times")[0], frames / 5.0))


def download_size(dist):
    total = 0
    for name in sorted(os.listdir(dist)):
        with open(os.path.join(dist, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 6))
        total += packed
        print("%-18s %9d bytes, %9d gzipped" % (name, len(data), packed))
    print("%-18s %9s        %9d gzipped" % ("the page", "", total))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("dist")
    parser.add_argument("--out", default="build-web/test")
    parser.add_argument("--measure", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    checks = Checks()
    start = time.monotonic()
    try:
        play(args.dist, args.out, checks, args.measure)
    except (Stop, browser.ProtocolError) as e:
        checks.expect(False, "the test stopped: %s" % e)
    if args.measure:
        download_size(args.dist)
    print("web test: %.0f s, screenshots in %s" % (time.monotonic() - start, args.out))
    print("web: %d passed, %d failed" % (checks.passed, len(checks.failed)))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
