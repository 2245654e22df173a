#!/usr/bin/env python3
"""Writes the main menu scene content/scenes/menu.json.

The menu is one canvas of panels over the 3D showroom: the title screen, the garage, the mode
chooser, the page choosers of free ride and challenge, the level page, the race list, and the
pop-ups (exit dialog, cross-promotion, bike-upgrade offer, race notice, loading screen). Every
panel shares one look: rounded pill buttons with a gradient and an outline, icons, bold titles
with a drop shadow, dark translucent panels. Run from the repository root after a change:

    python3 tools/make_menu.py

MenuManager reaches the scene objects by path and by child index, so some orders below are
fixed (they are noted where they matter): the garage panel's child 1 holds the arrows at child
indices 1 and 2, the cross-promotion panel's child 0 the three promotions, a level slot's star
holder the six stars, the upgrade offer's buy button the price at child 1.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes", "menu.json")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bikes import BIKES  # noqa: E402  (the detail cards show the bikes' real tuning)
import bike_looks as LOOKS  # noqa: E402  (the customisation view names bike 0's part variants)

# ---- switches: parts of the menu that can be left out while one of them is worked on ----
# The UI toolkit's styling: gradients, outlines, corner radii, drop shadows, bold and outlined
# text. Off: plain built-in shapes stand in.
UI_STYLING = True
# Its icon pictures, the pill shape and focus navigation (arrow keys and d-pad). Off: built-in
# shapes and text glyphs stand in for the icons.
UI_ICONS = True
# The 3D showroom template (content/templates/Showroom.json). Off: a plain camera and light.
SHOWROOM = True
# MenuManager's showroom camera field (camGarage), which needs the showroom's orbit driver.
CAMERA_FIELD = True

# Rounded boxes: without the toolkit's corner radius a stretched built-in picture stands in.
ROUND = None if UI_STYLING else "roundedRect"
PILL = "pill" if UI_ICONS else ROUND

CANVAS = "/Master Canves"
MANAGER = "/MenuManager"

# ---- the look ----
FONT_TITLE = 110
WHITE = "#FFFFFF"
INK = "#0B1322"
SHADOW = "#00000099"
PANEL = "#0A1426D0"        # dark translucent panel over the showroom
PANEL_EDGE = "#FFFFFF30"
BACKDROP = "#050B16C8"     # full-screen dimmer behind a chooser
GOLD = "#FFD23C"
GOLD_DARK = "#E89A12"
TEXT_SOFT = "#C8D6F0"

# Button colour ramps: top colour, bottom colour (the gradient), outline.
GREEN = ("#5BD85E", "#1E9A3A", "#0E5A20")
BLUE = ("#4FA3FF", "#1F5FCC", "#0F3478")
ORANGE = ("#FFB547", "#E0681C", "#8A3A08")
RED = ("#FF6A5C", "#C42A2A", "#6E1010")
PURPLE = ("#B27CFF", "#6A34C8", "#3A1870")
GREY = ("#6E7A90", "#3C4558", "#1E2430")
TEAL = ("#4FE0C8", "#178C88", "#0A4E4C")
DARK = ("#2A3650", "#141C2E", "#5A6A8A")

# Where the styled icon pictures are missing, a built-in shape or a text glyph stands in.
ICON_FALLBACK = {
    "lock": ("text", "\u25a0"), "gear": ("text", "\u2699"), "coin": ("shape", "circle"),
    "cart": ("text", "\u2795"), "home": ("text", "\u2302"), "trophy": ("shape", "star"),
    "flag": ("text", "\u2691"), "clock": ("shape", "ring"), "play": ("shape", "arrowRight"),
    "check": ("text", "\u2713"), "close": ("text", "\u2715"), "music": ("text", "\u266b"),
    "speaker": ("text", "\u266a"), "gift": ("shape", "star"), "info": ("text", "i"),
    "bike": ("shape", "circle"), "starOutline": ("shape", "star"), "star": ("shape", "star"),
    "chevronLeft": ("shape", "arrowLeft"), "chevronRight": ("shape", "arrowRight"),
    "exit": ("text", "\u2715"),
}

# ---- the catalogue ----
BIKE_NAMES = ["Dust Runner", "Blue Comet", "Ridge Viper", "Sunburst",
              "Violet Storm", "Black Blaze", "Ice Phantom", "Gold Thunder"]
BIKE_PRICES = [0, 500, 1200, 2500, 4000, 6000, 8500, 12000]

FREE_PAGES = [("MEADOWS", GREEN), ("ISLAND", TEAL), ("STONE CIRCLE", GREY), ("IMPOSSIBLE", RED)]
CHALLENGE_PAGES = [("TIME TRIALS", ORANGE), ("EXTREME", PURPLE)]
RACES = 8
SLOTS = 10

# Where the menu's feedback button addresses its mail.
FEEDBACK_ADDRESS = "feedback@ridgeflip.example"

LINKS = {
    "rateUsLink": "https://ridgeflip.example/rate",
    "moreGamesLink": "https://ridgeflip.example/games",
    "privacyLink": "https://ridgeflip.example/privacy",
    "otherGameLink": "https://ridgeflip.example/ridgeflip-2",
}
PROMOTIONS = [
    ("promoCourse", "NEW COURSES!", "Forty fresh tracks over cliffs, ruins and rooftops.",
     "https://ridgeflip.example/courses"),
    ("promoBike", "MEET THE BEAST", "The Gold Thunder: the fastest bike on the ridge.",
     "https://ridgeflip.example/bikes"),
    ("promoFlip", "FLIP MASTER", "Every clean flip pays coins. How many can you land?",
     "https://ridgeflip.example/stunts"),
]


# ---- building blocks ----

def node(name, components=(), children=(), active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(anchors="center", pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "UiRect", "anchors": anchors, "anchoredPosition": list(pos), "size": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def span(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    """A rect whose anchors spread over part of its parent."""
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect("stretch")


def image(color, picture=None, ramp=None, outline=None, radius=None, shadow=None, raycast=None,
          **extra):
    """An Image. `ramp` gives a vertical gradient to its second colour; outline is
    (colour, width); the styling fields are written only when the toolkit has them."""
    c = {"type": "Image", "color": color}
    if picture:
        c["image"] = picture
    if UI_STYLING:
        if ramp:
            c["gradient"] = ramp
        if outline:
            c["outlineColor"], c["outlineWidth"] = outline
        if radius is not None:
            c["cornerRadius"] = radius
        if shadow:
            c["shadow"] = shadow
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def panel_image(color=PANEL, radius=24, raycast=None):
    return image(color, ROUND, outline=(PANEL_EDGE, 2),
                 radius=radius, shadow="#00000066", raycast=raycast)


def label(text, size, color=WHITE, align="MiddleCenter", bold=True, shadow=True, outline=None,
          wrap=None):
    c = {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align}
    if UI_STYLING:
        if bold:
            c["bold"] = True
        if shadow:
            c["shadowColor"] = SHADOW
        if outline:
            c["outlineColor"] = outline
    if wrap is not None:
        c["wrap"] = wrap
    return c


def text_node(name, text, size, anchors="stretch", pos=(0, 0), box=(0, 0), pivot=None, **kw):
    return node(name, [rect(anchors, pos, box, pivot), label(text, size, **kw)])


def icon(name, picture, anchors="center", pos=(0, 0), size=(64, 64), color=WHITE, pivot=None):
    """An icon picture; without the styled pictures a stand-in shape or glyph."""
    r = rect(anchors, pos, size, pivot)
    if UI_ICONS:
        return node(name, [r, image(color, picture, raycast=False)])
    kind, what = ICON_FALLBACK[picture]
    if kind == "shape":
        return node(name, [r, image(color, what, raycast=False)])
    return node(name, [r, label(what, int(size[1] * 0.8), color, bold=False, shadow=False)])


def coin(name, anchors="center", pos=(0, 0), size=48, pivot=None):
    r = rect(anchors, pos, (size, size), pivot)
    if UI_ICONS:
        return node(name, [r, image(GOLD, "coin", raycast=False)])
    return node(name, [r, image(GOLD, "circle", raycast=False)],
                [node(name + "Rim", [rect("stretch", size=(-size * 0.3, -size * 0.3)),
                                     image(GOLD_DARK, "ring", raycast=False)])])


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def menu(method, arg=None):
    return call(MANAGER, method, arg)


def show(path, on):
    return call(path, "SetActive", on)


def buttons_arg(name):
    return menu("buttonsargs", name)


def button(name, r, ramp, on_click, children=(), radius=None, enabled=True, focus=False,
           shape="pill", active=None, extra=()):
    """A button with a gradient fill, a dark outline and a soft shadow; `shape` is "pill"
    (round ends), "box" (corners of `radius`) or "circle"."""
    top, bottom, edge = ramp
    b = {"type": "Button", "onClick": on_click, "pressedColor": "#C8C8C8"}
    if not enabled:
        b["enabled"] = False
    if focus and UI_ICONS:
        b["defaultFocus"] = True
    picture = {"pill": PILL, "box": ROUND, "circle": "circle"}[shape]
    if radius is None and shape == "pill":
        radius = r["size"][1] / 2
    img = image(top, picture, ramp=bottom, outline=(edge, 3), radius=radius,
                shadow="#00000080")
    return node(name, [r, img, b] + list(extra), children, active)


def text_width(text, size):
    """About how wide bold text draws (DejaVu Sans Bold capitals run near 0.68 em)."""
    return 0.68 * size * len(text)


def pill(name, caption, r, ramp, on_click, icon_name=None, size=40, **kw):
    """A pill button with a caption; an icon, when given, sits just left of the caption and
    the two are centred together."""
    kids = []
    if icon_name:
        glyph = size + 8
        gap = 14
        group = glyph + gap + text_width(caption, size)
        left = max(18, (r["size"][0] - group) / 2)
        kids.append(icon(name + "Icon", icon_name, "left", (left, 0), (glyph, glyph),
                         pivot=(0, 0.5)))
        kids.append(node(name + "Caption", [span((0, 0), (1, 1), (left + glyph + gap, 0),
                                                 (-(left + glyph + gap), 0), (0, 0.5)),
                                            label(caption, size, align="MiddleLeft")]))
    else:
        kids.append(text_node(name + "Caption", caption, size))
    return button(name, r, ramp, on_click, kids, **kw)


def round_button(name, picture, r, ramp, on_click, caption=None, **kw):
    """A round icon button; the caption sits under it."""
    w = r["size"][0]
    kids = [icon(name + "Icon", picture, size=(w * 0.55, w * 0.55))]
    if caption:
        kids.append(text_node(name + "Caption", caption, 20, "bottom", (0, -30), (w + 60, 26),
                              color=TEXT_SOFT))
    return button(name, r, ramp, on_click, kids, shape="circle", **kw)


def back_button(name, on_click):
    return round_button(name, "chevronLeft", rect("topLeft", (28, -24), (84, 84), (0, 1)),
                        DARK, on_click)


def coin_counter(name, corner="topRight"):
    """A dark pill with a coin and the balance; the balance label is `name` + "Value"."""
    x, pivot = (-28, (1, 1)) if corner == "topRight" else (28, (0, 1))
    return node(name, [rect(corner, (x, -30), (230, 72), pivot), panel_image(radius=36)], [
        coin(name + "Coin", "left", (10, 0), 58, (0, 0.5)),
        node(name + "Value", [span((0, 0), (1, 1), (34, 0), (-80, 0)),
                              label("0", 36, GOLD)]),
    ])


def title(name, text, size=64, pos=(0, -40), color=WHITE):
    return text_node(name, text, size, "top", pos, (900, 90), (0.5, 1), color=color,
                     outline=INK)


def backdrop(color=BACKDROP):
    """A full-screen panel image that also keeps presses from what lies behind."""
    return image(color)


def pulse(length=1.0, big=1.1, auto=False):
    return {"type": "Animation", "playAutomatically": auto, "clip": "pulse", "clips": {"pulse": {
        "length": length, "loop": True, "curves": [{"property": "scale", "interpolation": "smooth",
            "keys": [[0, [1, 1, 1]], [length / 2, [big, big, 1]], [length, [1, 1, 1]]]}]}}}


def bob(height=8, length=1.2):
    """Floats an object up and down (a call-to-action tag)."""
    return {"type": "Animation", "playAutomatically": True, "clip": "bob", "clips": {"bob": {
        "length": length, "loop": True, "curves": [{"property": "position", "interpolation": "smooth",
            "keys": [[0, [0, 0, 0]], [length / 2, [0, height, 0]], [length, [0, 0, 0]]]}]}}}


def lock_overlay(name, caption, radius=24, size=64, split=False, icon_y=24, text_y=-40):
    """The look of a locked card: a dark veil (the card's name still shows through), a lock and
    what opens it. With `split` the caption is a sibling of the veil (shown and hidden on its
    own); returns the list of objects."""
    text = text_node(name + "Text", caption, 22, "center", (0, text_y), (260, 60), color=WHITE)
    veil = node(name, [fill(), image("#02060EB4", ROUND, radius=radius)],
                [icon(name + "Icon", "lock", pos=(0, icon_y), size=(size, size), color="#E8EEF8")] +
                ([] if split else [text]))
    return [veil, text] if split else [veil]


# ---- panels ----

def main_panel():
    """The title screen: the showroom bike in the middle, buttons around it."""
    side = [("Rate", "starOutline", "RATE US", buttons_arg("rateus"), ORANGE),
            ("More", "bike", "MORE GAMES", buttons_arg("more"), BLUE),
            ("Privacy", "info", "PRIVACY", menu("Privacy"), GREY),
            ("Feedback", "info", "FEEDBACK", menu("EmailUs"), BLUE)]
    kids = [
        node("TopShade", [span((0, 1), (1, 1), (0, 0), (0, 200), (0.5, 1)),
                          image("#000000A0", ramp="#00000000", raycast=False)]),
        node("BottomShade", [span((0, 0), (1, 0), (0, 0), (0, 220), (0.5, 0)),
                             image("#00000000", ramp="#000000B0", raycast=False)]),
        coin_counter("MenuCoins", "topLeft"),
        round_button("Exit", "exit", rect("topRight", (-28, -24), (84, 84), (1, 1)), RED,
                     menu("Quit")),
        round_button("Settings", "gear", rect("topRight", (-132, -24), (84, 84), (1, 1)), GREY,
                     buttons_arg("Setting")),
        text_node("Title", "RIDGEFLIP", FONT_TITLE, "top", (0, -28), (1000, 130), (0.5, 1),
                  color=GOLD, outline=INK),
        text_node("Subtitle", "STUNT BIKE TRIALS", 30, "top", (0, -150), (900, 44), (0.5, 1),
                  color=TEXT_SOFT),
    ]
    for i, (name, pic, caption, click, ramp) in enumerate(side):
        kids.append(round_button(name, pic, rect("bottomLeft", (40 + i * 140, 64), (100, 100), (0, 0)),
                                 ramp, click, caption))
    # The daily track and the free coins, under the coin counter.
    daily = round_button("DailyReward", "gift", rect("topLeft", (40, -130), (96, 96), (0, 1)),
                         ORANGE, [menu("RewardButton")], "DAILY")
    # Shown by the menu while a day is ready to claim.
    daily["children"].append(node("DailyReady", [rect("topRight", (6, 6), (34, 34), (1, 1)),
                                                 image(RED[0], "circle", outline=("#FFFFFF", 3),
                                                       raycast=False)], [
        text_node("DailyReadyMark", "!", 24, shadow=False)], active=False))
    kids.append(daily)
    kids.append(round_button("FreeCoins", "coin", rect("topLeft", (160, -130), (96, 96), (0, 1)),
                             GREEN, [show(COINS, True)], "FREE COINS"))
    kids.append(pill("Play", "PLAY", rect("bottomRight", (-44, 44), (400, 132), (1, 0)), GREEN,
                     buttons_arg("play"), "play", 64, focus=True, extra=[pulse(1.6, 1.04, True)]))
    return node("MenuPanel", [fill()], kids, True)


def stat_row(name, caption, value, y, ramp):
    return node(name, [rect("top", (0, y), (340, 40), (0.5, 1))], [
        text_node(name + "Caption", caption, 22, "left", (0, 0), (100, 40), (0, 0.5),
                  align="MiddleLeft", color=TEXT_SOFT),
        node(name + "Track", [rect("right", (0, 0), (230, 22), (1, 0.5)),
                              image("#00000080", ROUND, radius=11,
                                    raycast=False)], [
            node(name + "Fill", [fill(), image(ramp[0], ROUND,
                                               ramp=ramp[1], radius=11, raycast=False,
                                               filled=True, fillAmount=round(value, 3))]),
        ]),
    ])


def bike_stats(b):
    """0-1 bars from the tuning: top speed, tyre grip, flip (in-air turn) strength."""
    def scale(v, lo, hi):
        return 0.3 + 0.7 * (v - lo) / (hi - lo)
    speeds = [x["speed"] for x in BIKES]
    grips = [x["grip"] for x in BIKES]
    flips = [x["air"] * x["lean"] for x in BIKES]
    return (scale(b["speed"], min(speeds), max(speeds)), scale(b["grip"], min(grips), max(grips)),
            scale(b["air"] * b["lean"], min(flips), max(flips)))


def detail_card(i):
    speed, grip, flips = bike_stats(BIKES[i])
    return node("Detail%d" % i, [fill()], [
        text_node("Detail%dTitle" % i, "BIKE %d / 8" % (i + 1), 24, "top", (0, -14), (340, 30),
                  (0.5, 1), color=GOLD),
        stat_row("Detail%dSpeed" % i, "SPEED", speed, -56, ORANGE),
        stat_row("Detail%dGrip" % i, "GRIP", grip, -104, GREEN),
        stat_row("Detail%dFlips" % i, "FLIPS", flips, -152, BLUE),
    ], i == 5)


def garage_panel():
    header = node("GarageHeader", [fill()], [
        back_button("GarageBack", menu("back_operation")),
        title("GarageTitle", "GARAGE", 60, (0, -30)),
        coin_counter("GarageCoins"),
    ])
    # Child 1: the name plate, then the two arrows at indices 1 and 2.
    browse = node("Browse", [fill()], [
        node("BikeNamePlate", [rect("top", (0, -112), (460, 64), (0.5, 1)), panel_image(radius=32)], [
            text_node("BikeName", BIKE_NAMES[5], 38, color=WHITE),
        ]),
        round_button("Prev", "chevronLeft", rect("center", (-380, 10), (104, 104)), BLUE,
                     buttons_arg("Prev")),
        round_button("Next", "chevronRight", rect("center", (380, 10), (104, 104)), BLUE,
                     buttons_arg("Next")),
    ])
    details = node("BikeDetails", [rect("bottomLeft", (28, 28), (380, 214), (0, 0)), panel_image()],
                   [detail_card(i) for i in range(8)])
    buy = button("Buy", rect("bottomRight", (-36, 36), (360, 116), (1, 0)), ORANGE,
                 buttons_arg("buy"), [
                     text_node("BuyCaption", "BUY", 46, "left", (34, 0), (120, 60), (0, 0.5),
                               align="MiddleLeft"),
                     coin("BuyCoin", "left", (150, 0), 50, (0, 0.5)),
                     text_node("BikePrice", str(BIKE_PRICES[5]), 44, "left", (208, 0), (140, 60),
                               (0, 0.5), align="MiddleLeft", color=WHITE),
                 ], active=False)
    ride = pill("Ride", "RIDE", rect("bottomRight", (-36, 36), (360, 116), (1, 0)), GREEN,
                buttons_arg("select"), "play", 50, focus=True)
    return node("BikeSelection", [fill()], [header, browse, details, buy, ride] + customisation_children(), False)


# ---- the customisation view of bike 0 (inside the garage panel) ----
CUSTOM = "/BikeCustomise"
GARAGE_PANEL = CANVAS + "/BikeSelection"
CUSTOM_VIEW = GARAGE_PANEL + "/Customisation"
# Part tabs: tab caption, sub-panel name, the part's name for the close-up and purchase, the
# variant button's operation, the BikeCustomise label list, the variant names, prices.
PARTS = [
    ("HANDLEBAR", "HandlePanel", "handle", "HandleIndexxx", "HandlesText", LOOKS.HANDLE_NAMES,
     [0, "video", "video", 2000, 2000]),
    ("PAINT", "BodyPanel", "body", "BodyIndexxx", "BodyText", LOOKS.BODY_NAMES, [0, 4000, 4000, 4000, 4000]),
    ("EXHAUST", "ExhaustPanel", "exauts", "ExautsIndexxx", "ExautsText", LOOKS.EXHAUST_NAMES,
     [0, 2000, "video", "video", 2000]),
    ("TYRES", "TyrePanel", "tyre", "TyreIndexxx", "TyreText", LOOKS.TREAD_NAMES, [0, 2000, 2000, "video", "video"]),
    ("PLATE", "PlatePanel", "numberplate", "NumberPlatesIndexxx", "NumberPlateText", LOOKS.PLATE_NAMES,
     [0, "video", 2000, 2000, "video"]),
]


def custom(method, arg=None):
    return call(CUSTOM, method, arg)


def price_caption(price):
    return "STOCK" if price == 0 else ("WATCH VIDEO" if price == "video" else "%d COINS" % price)


def part_swatch(part, k):
    """A colour chip on the paint and plate buttons: the scheme's or the plate's main colour."""
    if part == "body":
        color = LOOKS.BODY_SCHEMES[k][3]
    elif part == "numberplate":
        color = LOOKS.PLATES[k][2]
    else:
        return []
    return [node("Swatch", [rect("top", (0, -12), (46, 22), (0.5, 1)),
                            image(color, ROUND, radius=11, outline=("#FFFFFF", 2), raycast=False)])]


def fitted_marker(on):
    """The gold frame round the variant that is on the bike (the game moves it)."""
    return node("Fitted", [rect("stretch", size=(10, 10)), image("#00000000", ROUND, radius=22,
                                                                  outline=(GOLD, 4), raycast=False)], active=on)


def variant_button(prefix, part, method, k, name, price):
    """Variant k of a part: its name and, as the button's child "Price", what it costs (the
    label the game rewrites to PURCHASED or CLAIMED once it is owned)."""
    ramp = DARK if price == 0 else (PURPLE if price == "video" else BLUE)
    top = -38 if part in ("body", "numberplate") else -24
    return button("%s%d" % (prefix, k), rect("left", (20 + k * 226, -8), (212, 118), (0, 0.5)), ramp,
                  [custom(method, k)], [fitted_marker(k == 0)] + part_swatch(part, k) + [
                      text_node("Name", name, 24, "top", (0, top), (200, 30), (0.5, 1)),
                      text_node("Price", price_caption(price), 22, "bottom", (0, 14), (200, 28), (0.5, 0),
                                color=GOLD if price not in (0, "video") else TEXT_SOFT),
                  ], radius=18, shape="box")


def part_panel(caption, panel, part, method, names, prices):
    return node(panel, [rect("bottom", (0, 20), (1180, 176), (0.5, 0)), panel_image()], [
        text_node(panel + "Title", caption, 26, "topLeft", (24, -10), (400, 30), (0, 1), align="MiddleLeft",
                  color=GOLD),
        node(panel[:-5] + "Variants", [span((0, 0), (1, 1), (0, -12), (0, -24))],
             [variant_button(panel[:-5], part, method, k, names[k], prices[k]) for k in range(5)]),
    ], False)


def part_tabs():
    """One tab per part: fly the camera to it and show its variants."""
    tabs = []
    for i, (caption, panel, part, *_rest) in enumerate(PARTS):
        calls = [custom("CameraPosition", part)]
        calls += [show(CUSTOM_VIEW + "/" + other[1], other[1] == panel) for other in PARTS]
        tabs.append(pill(panel[:-5] + "Tab", caption, rect("top", (0, -i * 76), (220, 64), (0.5, 1)), TEAL, calls,
                         None, 28))
    return node("PartTabs", [rect("left", (28, 70), (220, 370), (0, 0.5))], tabs)


def customisation_view():
    """CumstomizationLayouts: children 0-4 the five part sub-panels (fixed order), then the tabs
    and its back button (Back_Customation)."""
    kids = [part_panel(caption, panel, part, method, names, prices)
            for caption, panel, part, method, _labels, names, prices in PARTS]
    kids.append(part_tabs())
    kids.append(back_button("CustomBack", menu("back_operation")))
    return node("Customisation", [fill()], kids, False)


def customise_button():
    return pill("Customise", "CUSTOMISE", rect("bottomRight", (-36, 168), (360, 84), (1, 0)), PURPLE,
                [custom("BikeCustomization")], "gear", 34)


def stats_slider(name, caption, value, y, ramp):
    """An animated statistics bar: a slider that fills to `value` when it first shows."""
    return node(name, [rect("top", (0, y), (380, 40), (0.5, 1))], [
        text_node(name + "Caption", caption, 22, "left", (0, 0), (110, 40), (0, 0.5), align="MiddleLeft",
                  color=TEXT_SOFT),
        node(name + "Track", [rect("right", (0, 0), (250, 22), (1, 0.5)), image("#00000080", ROUND, radius=11,
                                                                                raycast=False),
                              {"type": "Slider", "value": round(value, 3), "interactable": False,
                               "fillRect": name + "Fill"},
                              {"type": "BikeStats"}], [
            node(name + "Fill", [span((0, 0), (1, 1)), image(ramp[0], ROUND, ramp=ramp[1], radius=11,
                                                             raycast=False)]),
        ]),
    ])


def bike_stats_panel():
    """BikeStats: one card of animated bars per bike (the game shows the shown bike's)."""
    cards = []
    for i in range(8):
        speed, grip, flips = bike_stats(BIKES[i])
        cards.append(node("Stats%d" % i, [fill()], [
            text_node("Stats%dTitle" % i, BIKE_NAMES[i].upper(), 26, "top", (0, -16), (380, 32), (0.5, 1),
                      color=GOLD),
            stats_slider("Stats%dSpeed" % i, "SPEED", speed, -60, ORANGE),
            stats_slider("Stats%dGrip" % i, "GRIP", grip, -108, GREEN),
            stats_slider("Stats%dFlips" % i, "FLIPS", flips, -156, BLUE),
        ], False))
    return node("BikeStats", [rect("center", (0, -120), (440, 214)), panel_image("#101C34F4", 24)], cards, False)


def career_bar():
    """How far the player has come: free-ride and challenge levels finished, 40 fill the bar."""
    return node("Career", [rect("bottom", (0, 118), (480, 40), (0.5, 0))], [
        text_node("CareerCaption", "CAREER", 22, "left", (0, 0), (120, 40), (0, 0.5), align="MiddleLeft",
                  color=TEXT_SOFT),
        node("CareerTrack", [rect("right", (0, 0), (340, 22), (1, 0.5)), image("#00000080", ROUND, radius=11,
                                                                              raycast=False)], [
            node("CareerFill", [fill(), image(GOLD, ROUND, ramp=GOLD_DARK, radius=11, raycast=False, filled=True,
                                              fillAmount=0), {"type": "SliderAnimationStats"}]),
        ]),
    ])


def coming_soon():
    me = GARAGE_PANEL + "/ComingSoon"
    close = [show(me, False), show(GARAGE_PANEL + "/BikeStats", False), custom("BikeCustomizationBtnEnable")]
    return node("ComingSoon", [rect("center", (0, 150), (640, 250)), panel_image("#101C34F4", 30)], [
        title("ComingSoonTitle", "COMING SOON", 46, (0, -24)),
        text_node("ComingSoonText", "Custom parts for this bike are on the way.\nDust Runner can be customised now.",
                  24, "center", (0, -6), (580, 64), color=TEXT_SOFT, bold=False),
        career_bar(),
        pill("ComingSoonOk", "OK", rect("bottom", (0, 22), (200, 76), (0.5, 0)), GREEN, close, None, 36),
    ], False)


def confirm_dialog():
    """Asks to get the previewed variant; a light veil and a card at the side keep the part on
    the bike in view while the player decides."""
    me = GARAGE_PANEL + "/ConfirmDialog"
    card = node("ConfirmDialogCard", [rect("right", (-40, 40), (470, 300), (1, 0.5)), panel_image("#101C34F4", 30)], [
        title("ConfirmTitle", "GET THIS PART?", 42, (0, -24)),
        text_node("ConfirmText", "", 26, "center", (0, 14), (440, 64), color=GOLD),
        pill("ConfirmNo", "NO", rect("bottom", (-110, 28), (190, 80), (0.5, 0)), RED, [show(me, False)], None, 36),
        pill("ConfirmYes", "YES", rect("bottom", (110, 28), (190, 80), (0.5, 0)), GREEN,
             [custom("PurchaseItem"), show(me, False)], None, 36, focus=True),
    ])
    return node("ConfirmDialog", [fill(), image("#00000038")], [card], False)


def part_notice(name, caption, text, ramp):
    me = GARAGE_PANEL + "/" + name
    return dialog(name, 600, 300, [
        title(name + "Title", caption, 44, (0, -30)),
        text_node(name + "Text", text, 24, "center", (0, 10), (540, 60), color=TEXT_SOFT, bold=False),
        pill(name + "Ok", "OK", rect("bottom", (0, 30), (200, 80), (0.5, 0)), ramp, [show(me, False)], None, 38,
             focus=True),
    ])


def customisation_children():
    """Added after the garage panel's own children (whose order the shop logic relies on)."""
    return [customise_button(), customisation_view(), bike_stats_panel(), coming_soon(), confirm_dialog(),
            part_notice("NoEnoughCash", "NOT ENOUGH COINS", "Ride a few levels and come back for it.", ORANGE),
            part_notice("VideoNotAvailable", "NO VIDEO RIGHT NOW", "There is no video to watch. Try again later.",
                        BLUE)]


def customise_manager():
    """The BikeCustomise component: every scene object the customisation view reads."""
    v = CUSTOM_VIEW + "/"
    f = {
        "type": "BikeCustomise",
        "Camera": "/Garage/Camera",
        "HandlePosition": "/Garage/Stands/Stand0/CloseUps/HandlePosition",
        "BodyPosition": "/Garage/Stands/Stand0/CloseUps/BodyPosition",
        "TyrePosition": "/Garage/Stands/Stand0/CloseUps/TyrePosition",
        "ExautsPosition": "/Garage/Stands/Stand0/CloseUps/ExautsPosition",
        "NumberPlatePosition": "/Garage/Stands/Stand0/CloseUps/NumberPlatePosition",
        "ConfirmDialogBox": GARAGE_PANEL + "/ConfirmDialog",
        "ConfirmText": GARAGE_PANEL + "/ConfirmDialog/ConfirmDialogCard/ConfirmText",
        "NoEnoughCash": GARAGE_PANEL + "/NoEnoughCash",
        "VideoNotAvailable": GARAGE_PANEL + "/VideoNotAvailable",
        "BikeStats": GARAGE_PANEL + "/BikeStats",
        "CumstomizationLayouts": CUSTOM_VIEW,
        "comingSoon": GARAGE_PANEL + "/ComingSoon",
        "BackSimple": GARAGE_PANEL + "/GarageHeader/GarageBack",
        "Back_Customation": v + "CustomBack",
        "BikeCustomizationBtn": GARAGE_PANEL + "/Customise",
        "bikeControls": [GARAGE_PANEL + "/" + n for n in ("Browse", "BikeDetails", "Ride", "Customise")],
        "menu": MANAGER,
    }
    for _caption, panel, _part, _method, labels, _names, _prices in PARTS:
        f[labels] = [v + "%s/%sVariants/%s%d/Price" % (panel, panel[:-5], panel[:-5], k) for k in range(5)]
    return node("BikeCustomise", [f])


def mode_card(name, caption, blurb, picture, x, ramp, on_click, kids=(), extra=(), focus=False):
    card_kids = [
        node(name + "Art", [rect("top", (0, -36), (150, 150), (0.5, 1)),
                            image("#FFFFFF22", "circle", raycast=False)], [
            icon(name + "Icon", picture, size=(100, 100)),
        ]),
        text_node(name + "Caption", caption, 44, "top", (0, -204), (320, 56), (0.5, 1)),
        text_node(name + "Blurb", blurb, 22, "top", (0, -264), (290, 70), (0.5, 1),
                  color="#F0F4FF", bold=False),
    ] + list(kids)
    return button(name, rect("center", (x, -20), (340, 420)), ramp, on_click, card_kids,
                  radius=28, shape="box", focus=focus,
                  extra=extra)


def ribbon(name, text, ramp, active=None):
    return node(name, [rect("top", (0, 18), (220, 44), (0.5, 1)),
                       image(ramp[0], PILL, ramp=ramp[1], radius=22,
                             outline=(ramp[2], 2), raycast=False)], [
        text_node(name + "Text", text, 22, color=INK, shadow=False),
    ], active)


def mode_selection(mode, lock):
    return [{"type": "ModeSelection", "modeNumber": mode, "lockButton": lock, "modeButtons": "."}]


def combined_panel():
    me = CANVAS + "/CombinedModeSelection"
    free = mode_card("FreeRide", "FREE RIDE", "40 courses of jumps, loops and flips", "flag", -390,
                     BLUE, [call(me + "/FreeRide", "Mode", 1), call(me + "/FreeRide", "Selct"),
                            show(me, False), show(CANVAS + "/FreeModeSelection", True),
                            menu("FreeRideSelection")],
                     [ribbon("StartHere", "START HERE", (GOLD, GOLD_DARK, "#7A4A00"))],
                     mode_selection(0, me + "/FreeRide/StartHere"), focus=True)
    chall = mode_card("Challenge", "CHALLENGE", "20 timed runs against the clock", "clock", 0,
                      ORANGE, [call(me + "/Challenge", "Mode", 3), call(me + "/Challenge", "Selct"),
                               show(CANVAS + "/ChallengeModeSelection", True), show(me, False),
                               menu("ChallengeRideSelection")],
                      [ribbon("ForExperts", "FOR EXPERTS", RED)],
                      mode_selection(0, me + "/Challenge/ForExperts"))
    race = mode_card("Race", "RACE", "8 head-to-head races against a rival rider", "trophy", 390,
                     RED, menu("RaceModeButton"),
                     lock_overlay("RaceLocked", "COMPLETE 40 LEVELS", 28, 88, icon_y=99, text_y=-150))
    return node("CombinedModeSelection", [fill(), backdrop()], [
        back_button("ModeBack", [show(me, False), show(CANVAS + "/BikeSelection", True)]),
        title("ModeTitle", "SELECT MODE"),
        coin_counter("ModeCoins"),
        free, chall, race,
    ], False)


def page_calls(offset, mode, stars):
    return [menu("ModeNumberDefination", offset), menu("MooddeeChecker", mode),
            menu("LevelUnlockingWithMode"), menu("LevelUnLockButton"), menu(stars),
            show(CANVAS + "/LevelSelection", True)] + \
        [show(CANVAS + "/LevelSelection/Headers/Header%d" % h, h == offset // 10) for h in range(6)]


def unlocked_badge(name):
    return node(name, [rect("topRight", (14, 14), (60, 60), (1, 1)),
                       image(GREEN[0], "circle", ramp=GREEN[1], outline=("#FFFFFF", 3),
                             raycast=False)], [
        icon(name + "Icon", "check", size=(36, 36)),
    ], False)


def page_chooser(panel, pages, first_level, mode, stars, prefix, card_w, hint=None):
    """A row of page cards, the first open, the others disabled under a lock until progress
    opens them. Each page has its highlight glow behind it, a "ride next" tag above it and a
    start button at its foot (the page FreeRideSelection suggests). Returns the panel and, per
    locked page, the paths of its lock parts and of its unlocked badge."""
    me = CANVAS + "/" + panel
    n = len(pages)
    unit = "LEVELS" if mode == 1 else "CHALLENGES"
    kids = [back_button(prefix + "Back", [show(me, False),
                                          show(CANVAS + "/CombinedModeSelection", True)]),
            title(prefix + "Title", "FREE RIDE" if mode == 1 else "CHALLENGE")]
    cards, glows, tags, starts, locks = [], [], [], [], {}
    for i, (name, ramp) in enumerate(pages):
        x = (i - (n - 1) / 2) * (card_w + 26)
        page = prefix + "Page%d" % (i + 1)
        first = 10 * i + 1
        calls = page_calls(first_level + 10 * i, mode, stars)
        glows.append(node(prefix + "Highlight%d" % (i + 1),
                          [rect("center", (x, -30), (card_w + 30, 430)),
                           image("#FFD23C38", ROUND, radius=34,
                                 outline=(GOLD, 5), raycast=False)], active=False))
        card_kids = [
            node(page + "Art", [rect("top", (0, -30), (card_w - 60, 130), (0.5, 1)),
                                image("#FFFFFF20", ROUND, radius=20,
                                      raycast=False)], [
                text_node(page + "Range", "%d-%d" % (first, first + 9), 56, color=WHITE),
            ]),
            text_node(page + "Caption", name, 34 if len(name) < 11 else 30, "top", (0, -178),
                      (card_w - 20, 50), (0.5, 1)),
            text_node(page + "Levels", "LEVELS %d - %d" % (first, first + 9), 22, "top", (0, -228),
                      (card_w - 20, 30), (0.5, 1), color="#F0F4FF", bold=False),
        ]
        locked = i > 0
        if locked:
            parts = lock_overlay(page + "Lock", "COMPLETE %d %s" % (10 * i, unit), 28, 56,
                                 mode != 1, icon_y=-82, text_y=-140)
            card_kids += parts + [unlocked_badge(page + "Unlocked")]
            locks[i] = ["%s/%s/%s" % (me, page, p["name"]) for p in parts] + \
                ["%s/%s/%sUnlocked" % (me, page, page)]
        cards.append(button(page, rect("center", (x, -30), (card_w, 400)), ramp, calls, card_kids,
                            radius=28, shape="box",
                            enabled=not locked, focus=i == 0))
        tags.append(node(prefix + "Info%d" % (i + 1), [rect("center", (x, 206), (200, 52)), bob()], [
            node(prefix + "Info%dTag" % (i + 1),
                 [fill(), image(GOLD, PILL, ramp=GOLD_DARK, radius=26,
                                outline=("#7A4A00", 2), raycast=False)],
                 [text_node(prefix + "Info%dText" % (i + 1), "RIDE NEXT!", 24, color=INK,
                            shadow=False)]),
        ], False))
        starts.append(pill(page + "Start", "START", rect("center", (x, -206), (card_w - 60, 76)),
                           GREEN, calls, "play", 30, active=False))
    kids += glows + cards + tags + starts
    if hint:
        kids.append(hint)
    return node(panel, [fill(), backdrop()], kids, False), locks


def level_slot(i, x, names, ramp, on_click, soon=False):
    """Slot i (1-10) of a level list: the button with the next-level marker (a pulsing frame) as
    its child, the completed marker (tick, and the star holder when `names` has one), the lock
    over everything. `names` maps each part to its object name."""
    n = names["slot"]
    kids = [
        button(names["button"], rect("stretch"), ramp, on_click, [
            text_node(n + "Number", str(i), 84, "center", (0, 14), (160, 110), outline=INK),
            node(names["open"], [rect("stretch", size=(14, 14)),
                                 image(GOLD if not UI_STYLING else "#FFF4C038",
                                       None if UI_STYLING else "ring", outline=(GOLD, 6),
                                       radius=30, raycast=False), pulse()], [
                node(n + "PlayTag", [rect("bottom", (0, 14), (130, 40), (0.5, 0)),
                                     image(GOLD, PILL, radius=20,
                                           ramp=GOLD_DARK, raycast=False)], [
                    text_node(n + "PlayText", "PLAY", 24, color=INK, shadow=False),
                ]),
            ], False),
        ], radius=26, shape="box"),
    ]
    done_kids = [node(n + "Tick", [rect("topRight", (10, 10), (54, 54), (1, 1)),
                                   image(GREEN[0], "circle", ramp=GREEN[1], outline=("#FFFFFF", 3),
                                         raycast=False)], [
        icon(n + "TickIcon", "check", size=(32, 32))])]
    if "stars" in names:
        # Children 0-2 the filled stars, 3-5 the empty ones, each on the spot of its filled twin.
        stars = []
        for k in range(6):
            spot, filled = k % 3, k < 3
            pic = "star" if (filled or not UI_ICONS) else "starOutline"
            stars.append(node("%sStar%d" % (n, k), [
                rect("center", ((spot - 1) * 44, 6 if spot == 1 else 0), (44, 44)),
                image(GOLD if filled else "#FFFFFF90", pic, raycast=False)], active=not filled))
        done_kids.append(node(names["stars"], [rect("bottom", (0, 12), (150, 50), (0.5, 0))], stars))
    kids.append(node(names["done"], [fill()], done_kids, False))
    kids.append(node(names["lock"], [fill(), image("#02060ED0", ROUND,
                                                   radius=26)], [
        icon(names["lock"] + "Icon", "lock", pos=(0, -64), size=(56, 56), color="#DCE4F2")], True))
    if soon:
        kids.append(node(n + "Soon", [fill(), image("#1A2336F0", ROUND,
                                                    radius=26)], [
            text_node(n + "SoonText", "COMING SOON", 28, color=TEXT_SOFT)]))
    return node(n, [rect("left", (x, 0), (190, 250), (0, 0.5))], kids)


def level_names(i):
    return {"slot": "Slot%d" % i, "button": "Level%d" % i, "open": "Open%d" % i,
            "done": "Done%d" % i, "lock": "Lock%d" % i, "stars": "Stars%d" % i}


def race_names(i):
    return {"slot": "RaceSlot%d" % i, "button": ("Race%d" if i <= RACES else "RaceSoon%d") % i,
            "open": "RaceOpen%d" % i, "done": "RaceDone%d" % i, "lock": "RaceLock%d" % i}


SLOT_PITCH = 214
LIST_PAD = 40


def next_page_card(x):
    """End of the level list: what the next page needs, one alternative per page (only the
    current page's shows while that page is still locked)."""
    alts = [("NextIsland", "ISLAND", "COMPLETE 10 LEVELS"),
            ("NextStoneCircle", "STONE CIRCLE", "COMPLETE 20 LEVELS"),
            ("NextImpossible", "IMPOSSIBLE", "COMPLETE 30 LEVELS"),
            ("NextFreeTrophy", "FREE RIDE MASTER", "COMPLETE ALL 40"),
            ("NextExtreme", "EXTREME", "COMPLETE 10 CHALLENGES"),
            ("NextChallengeTrophy", "CHALLENGE MASTER", "COMPLETE ALL 20")]
    kids = []
    for name, page, need in alts:
        trophy = "MASTER" in page
        kids.append(node(name, [fill(), panel_image(radius=26, raycast=False)], [
            icon(name + "Icon", "trophy" if trophy else "lock", pos=(0, 44), size=(76, 76),
                 color=GOLD if trophy else "#DCE4F2"),
            text_node(name + "Page", ("NEXT: " if not trophy else "") + page, 24, "center", (0, -20),
                      (210, 60), color=WHITE),
            text_node(name + "Need", need, 18, "center", (0, -72), (210, 50), color=TEXT_SOFT,
                      bold=False),
        ], False))
    return node("NextPage", [rect("left", (x, 0), (230, 250), (0, 0.5))], kids), \
        [CANVAS + "/LevelSelection/List/Content/NextPage/" + a[0] for a in alts]


def level_list(slots, end=None):
    """The clipped horizontal list of a level page: the slots, then an optional end card."""
    width = 2 * LIST_PAD + SLOTS * SLOT_PITCH - (SLOT_PITCH - 190)
    if end:
        width += 230 + SLOT_PITCH - 190
    return node("List", [span((0, 0.5), (1, 0.5), (0, -16), (-120, 300)), panel_image(radius=30),
                         {"type": "ScrollView", "content": "Content", "movementType": "Elastic",
                          "inertia": True}], [
        node("Content", [rect("left", (0, 0), (width, 300), (0, 0.5))], slots + ([end] if end else []))])


def slot_x(i):
    return LIST_PAD + (i - 1) * SLOT_PITCH


def level_page():
    headers = ["FREE RIDE  -  MEADOWS", "FREE RIDE  -  ISLAND", "FREE RIDE  -  STONE CIRCLE",
               "FREE RIDE  -  IMPOSSIBLE", "CHALLENGE  -  TIME TRIALS", "CHALLENGE  -  EXTREME"]
    end, next_locks = next_page_card(LIST_PAD + SLOTS * SLOT_PITCH)
    panel = node("LevelSelection", [fill(), image("#0A1630", ramp="#03070F")], [
        back_button("LevelPageBack", show(CANVAS + "/LevelSelection", False)),
        node("Headers", [fill()], [title("Header%d" % h, t, 50, (0, -44)) if h == 0 else
                                   dict(title("Header%d" % h, t, 50, (0, -44)), active=False)
                                   for h, t in enumerate(headers)]),
        level_list([level_slot(i, slot_x(i), level_names(i), BLUE, menu("LoadLevel", i))
                    for i in range(1, SLOTS + 1)], end),
        text_node("LevelPageHint", "Finish a level to open the next one. Beat the clock for three stars!",
                  22, "bottom", (0, 40), (1000, 30), (0.5, 0), color=TEXT_SOFT, bold=False),
    ], False)
    return panel, next_locks


def race_page():
    me = CANVAS + "/MultiLevelSelection"
    return node("MultiLevelSelection", [fill(), image("#1E0A14", ramp="#07030A")], [
        back_button("RaceBack", [show(me, False), show(CANVAS + "/CombinedModeSelection", True)]),
        title("RaceTitle", "RACES", 56, (0, -44)),
        level_list([level_slot(i, slot_x(i), race_names(i), RED,
                               [menu("LoadLevelMultiplayer", i)] if i <= RACES else [], i > RACES)
                    for i in range(1, SLOTS + 1)]),
        text_node("RaceHint", "Beat your rival to the finish line to open the next race.", 22,
                  "bottom", (0, 40), (1000, 30), (0.5, 0), color=TEXT_SOFT, bold=False),
    ], False)


def dialog(name, w, h, kids, active=False, inner=None):
    """A centred dialog card over a dimmer."""
    return node(name, [fill(), image("#000000B0")], [
        node(inner or name + "Card", [rect("center", (0, 0), (w, h)), panel_image("#101C34F4", 30)],
             kids)], active)


def exit_dialog():
    panel = dialog("ExitPanel", 640, 360, [
        title("ExitTitle", "QUIT GAME?", 54, (0, -34)),
        text_node("ExitText", "The ridge will miss you. Leave now?", 28, "center", (0, 20),
                  (560, 60), color=TEXT_SOFT, bold=False),
        pill("No", "NO", rect("bottom", (-150, 40), (240, 96), (0.5, 0)), GREEN,
             buttons_arg("No"), None, 44, focus=True),
        pill("Yes", "YES", rect("bottom", (150, 40), (240, 96), (0.5, 0)), RED,
             buttons_arg("Yes"), None, 44),
    ])
    # The frame behind the large banner, which the dialog brings up at the top right; the ad
    # manager switches it with the banner's events.
    panel["children"].append(node("BannerPlaceHolder", [rect("topRight", (-10, -10), (320, 260), (1, 1)),
                                                        image("#FFFFFF20", raycast=False)], active=False))
    return panel


SETTINGS_CARD = CANVAS + "/SettingsPanel/SettingsPanelCard"
QUALITY_STEPS = ("LOW", "MEDIUM", "HIGH")
DESIGNED_MUSIC_VOLUME = 0.8
DESIGNED_SOUND_VOLUME = 1.0


def volume_slider(name, value, handler):
    """A 0-1 volume slider: a dark track, a green fill up to the value and a round handle."""
    return node(name, [rect("left", (216, 0), (210, 24), (0, 0.5)),
                       image("#00000090", ROUND, radius=12),
                       {"type": "Slider", "value": value, "fillRect": name + "Fill",
                        "handleRect": name + "Handle", "onValueChanged": [menu(handler)]}], [
        node(name + "Fill", [span((0, 0), (value, 1)),
                             image(GREEN[0], ROUND, ramp=GREEN[1], radius=12, raycast=False)]),
        node(name + "Handle", [span((value, 0.5), (value, 0.5), size=(40, 40)),
                               image(WHITE, ROUND, outline=(GREEN[2], 3), radius=20, shadow="#00000066",
                                     raycast=False)]),
    ])


def switch_row(name, caption, picture, y, btn_name, tick_name, value, handler, mute_method):
    """A labelled audio row: the icon button silences the slider, the slider sets the volume
    (stored), the switch turns the sound of this run on and off; its tick shows while on."""
    return node(name, [rect("top", (0, y), (620, 84), (0.5, 1))], [
        text_node(name + "Caption", caption, 30, "left", (10, 0), (140, 50), (0, 0.5), align="MiddleLeft"),
        button(name + "Mute", rect("left", (146, 0), (56, 56), (0, 0.5)), GREY, menu(mute_method, 0.0), [
            icon(name + "MuteIcon", picture, size=(34, 34)),
        ], shape="circle"),
        volume_slider(name + "Volume", value, handler),
        button(name + "Toggle", rect("right", (-10, 0), (150, 70), (1, 0.5)), DARK,
               buttons_arg(btn_name), [
                   node(tick_name, [fill()], [
                       icon(tick_name + "Icon", "check", size=(44, 44), color=GREEN[0])]),
               ], radius=35),
    ])


def quality_row(y):
    """The three quality steps; the chosen one carries a tick."""
    marks = [SETTINGS_CARD + "/Quality/Quality%s/Quality%sTick" % (c.title(), c.title()) for c in QUALITY_STEPS]
    steps = []
    for i, caption in enumerate(QUALITY_STEPS):
        me = "Quality" + caption.title()
        calls = [menu("IncreaseQuality", i)] + [show(m, j == i) for j, m in enumerate(marks)]
        steps.append(button(me, rect("right", (-10 - (2 - i) * 146, 0), (136, 64), (1, 0.5)), TEAL, calls, [
            text_node(me + "Caption", caption, 24, "stretch"),
            node(me + "Tick", [rect("topRight", (10, 10), (36, 36), (1, 1))], [
                icon(me + "TickIcon", "check", size=(36, 36), color=GOLD)], i == 1),
        ], radius=32))
    return node("Quality", [rect("top", (0, y), (620, 84), (0.5, 1))], [
        text_node("QualityCaption", "QUALITY", 30, "left", (10, 0), (160, 50), (0, 0.5), align="MiddleLeft"),
    ] + steps)


def scheme_choice(name, caption, picture, x, btn_name, focus=False):
    """One of the two control schemes; its tick is shown by the menu for the chosen one."""
    return button(name, rect("bottom", (x, 140), (240, 96), (0.5, 0)), BLUE, buttons_arg(btn_name), [
        icon(name + "Icon", picture, "left", (18, 0), (44, 44), pivot=(0, 0.5)),
        text_node(name + "Caption", caption, 28, "stretch", (26, 0)),
        node(name + "Tick", [rect("topRight", (10, 10), (44, 44), (1, 1))], [
            icon(name + "TickIcon", "check", size=(44, 44), color=GOLD)]),
    ], radius=48, focus=focus)


def settings_dialog():
    return dialog("SettingsPanel", 720, 680, [
        title("SettingsTitle", "SETTINGS", 54, (0, -30)),
        switch_row("Music", "MUSIC", "music", -112, "musicOnOff", "MusicTick", DESIGNED_MUSIC_VOLUME,
                   "VolumeFunctionMusic", "SetMusicVolume"),
        switch_row("Sound", "SOUND", "speaker", -204, "SoundOnOff", "SoundTick", DESIGNED_SOUND_VOLUME,
                   "VolumeFunctionSound", "SetSoundVolume"),
        quality_row(-296),
        text_node("ControlsCaption", "CONTROLS", 26, "bottom", (0, 246), (560, 36), (0.5, 0),
                  color=TEXT_SOFT),
        scheme_choice("ControlButtons", "BUTTONS", "arrowUp", -130, "control", focus=True),
        scheme_choice("ControlTilt", "TILT", "arrowRight", 130, "control1"),
        pill("ControlsOpen", "KEYS", rect("bottom", (-130, 34), (240, 90), (0.5, 0)), DARK,
             [show(CANVAS + "/SettingsPanel", False), show(CONTROLS_PANEL, True)], "chevronRight", 36),
        pill("SettingsBack", "DONE", rect("bottom", (130, 34), (240, 90), (0.5, 0)), GREEN,
             buttons_arg("SettingBack"), None, 40),
    ])


# ---- the controls page: keys and gamepad buttons of every riding control ----

CONTROLS_PANEL = CANVAS + "/ControlsPanel"
# (name the page's behaviour knows the control by, caption), in the game's order.
REBINDABLE = [("throttle", "THROTTLE"), ("brake", "BRAKE"), ("leanBack", "LEAN BACK"),
              ("leanForward", "LEAN FORWARD"), ("jump", "JUMP"), ("pause", "PAUSE")]
# Shown as the page opens; the page writes the player's own bindings over them.
DEFAULT_BINDINGS = {"throttle": ("RIGHT", "D", "RT", "A"), "brake": ("LEFT", "A", "LT", "B"),
                    "leanBack": ("DOWN", "S", "LB", "STICK LEFT"),
                    "leanForward": ("UP", "W", "RB", "STICK RIGHT"),
                    "jump": ("SPACE", "-", "Y", "-"), "pause": ("P", "-", "START", "-")}
BINDING_SLOTS = ("Key1", "Key2", "Pad1", "Pad2")
SLOT_X = (262, 438, 636, 812)
SLOT_SIZE = (166, 44)
ROW_TOP, ROW_PITCH = -108, 54


def row_name(control):
    return control[0].upper() + control[1:]


def binding_slot(control, slot, x, caption):
    """A slot button, named for its control ("ThrottleKey1"); its child "Label" shows the binding."""
    return button(row_name(control) + slot, rect("left", (x, 0), SLOT_SIZE, (0, 0.5)), DARK,
                  [call(CONTROLS_PANEL, "Rebind", control + "." + slot)],
                  [text_node("Label", caption, 22, "stretch")], radius=22,
                  focus=control == "throttle" and slot == "Key1")


def binding_row(i, control, caption):
    return node(row_name(control), [rect("top", (0, ROW_TOP - i * ROW_PITCH), (990, 50), (0.5, 1))], [
        text_node(row_name(control) + "Caption", caption, 26, "left", (14, 0), (240, 48), (0, 0.5),
                  align="MiddleLeft"),
    ] + [binding_slot(control, slot, x, cap)
         for slot, x, cap in zip(BINDING_SLOTS, SLOT_X, DEFAULT_BINDINGS[control])])


def fixed_row(i):
    """The back key: read by the game itself, so it is listed but cannot be changed."""
    def cell(name, x, caption):
        return node(name, [rect("left", (x, 0), SLOT_SIZE, (0, 0.5)),
                           image("#FFFFFF14", ROUND, radius=22, raycast=False)], [
            text_node(name + "Label", caption, 22, "stretch", color=TEXT_SOFT)])
    return node("BackKey", [rect("top", (0, ROW_TOP - i * ROW_PITCH), (990, 50), (0.5, 1))], [
        text_node("BackKeyCaption", "BACK / PAUSE", 26, "left", (14, 0), (240, 48), (0, 0.5),
                  align="MiddleLeft", color=TEXT_SOFT),
        cell("BackKeyKey", SLOT_X[0], "ESCAPE"),
        cell("BackKeyPad", SLOT_X[2], "BACK"),
    ])


def controls_dialog():
    rows = [binding_row(i, c, cap) for i, (c, cap) in enumerate(REBINDABLE)]
    page = dialog("ControlsPanel", 1060, 630, [
        title("ControlsTitle", "CONTROLS", 46, (0, -6)),
        text_node("KeysHeader", "KEYS", 22, "top", (SLOT_X[0] + 171 - 530, -78), (340, 26), (0.5, 1),
                  color=GOLD),
        text_node("PadHeader", "GAMEPAD", 22, "top", (SLOT_X[2] + 171 - 530, -78), (340, 26), (0.5, 1),
                  color=GOLD),
    ] + rows + [
        fixed_row(len(rows)),
        text_node("ControlsMessage", "Click a key or button to change it", 24, "bottom", (0, 104),
                  (960, 32), (0.5, 0), color=TEXT_SOFT, bold=False),
        pill("ControlsReset", "RESET TO DEFAULTS", rect("bottom", (-150, 22), (400, 76), (0.5, 0)),
             RED, [call(CONTROLS_PANEL, "ResetToDefaults")], None, 30),
        pill("ControlsBack", "BACK", rect("bottom", (230, 22), (240, 76), (0.5, 0)), GREEN,
             [call(CONTROLS_PANEL, "Back")], "chevronLeft", 36),
    ])
    # Below the banner at the top of the screen.
    page["children"][0]["components"][0]["anchoredPosition"] = [0, -28]
    page["components"].append({
        "type": "ControlsSettings",
        "settingsPanel": CANVAS + "/SettingsPanel",
        "rows": [CONTROLS_PANEL + "/ControlsPanelCard/" + row_name(c) for c, _ in REBINDABLE],
        "message": CONTROLS_PANEL + "/ControlsPanelCard/ControlsMessage",
    })
    return page


def cross_promo():
    promos = []
    for i, (pic, head, blurb, link) in enumerate(PROMOTIONS, 1):
        promos.append(node("Promo%d" % i, [rect("center", (0, 0), (820, 460)),
                                           panel_image("#101C34F6", 30)], [
            node("Promo%dPicture" % i, [rect("left", (30, 0), (340, 400), (0, 0.5)),
                                        image(WHITE, pic, radius=20, raycast=False)]),
            text_node("Promo%dTitle" % i, head, 46, "topRight", (-30, -60), (390, 70), (1, 1),
                      color=GOLD, outline=INK),
            text_node("Promo%dText" % i, blurb, 26, "topRight", (-30, -140), (390, 120), (1, 1),
                      color=TEXT_SOFT, bold=False),
            pill("PromoGo%d" % i, "GET IT", rect("bottomRight", (-50, 40), (330, 100), (1, 0)),
                 GREEN, menu("GameLinks", link), "play", 42, focus=True),
            round_button("PromoClose%d" % i, "close", rect("topRight", (24, 24), (72, 72), (1, 1)),
                         RED, menu("CrossPlateAd")),
        ], False))
    # Child 0 holds the three alternatives.
    return node("CrossPromo", [fill(), image("#000000B8")], [node("Promotions", [fill()], promos)],
                False)


def upgrade_offer():
    """After a lost race: the showroom shows a better bike and this offer stands around it."""
    return node("UpgradeOffer", [fill()], [
        node("UpgradeBanner", [rect("top", (0, -24), (760, 150), (0.5, 1)), panel_image(radius=30)], [
            text_node("UpgradeTitle", "UPGRADE YOUR BIKE", 50, "top", (0, -14), (740, 64), (0.5, 1),
                      color=GOLD, outline=INK),
            text_node("UpgradeText", "Your rival is faster. Upgrade your bike to win this race!", 26,
                      "bottom", (0, 18), (720, 50), (0.5, 0), color=TEXT_SOFT, bold=False),
        ]),
        coin_counter("UpgradeCoins"),
        # Child 1 of the buy button is the price.
        button("ForceBuy", rect("bottomRight", (-36, 36), (380, 116), (1, 0)), ORANGE,
               buttons_arg("buy"), [
                   text_node("ForceBuyCaption", "BUY", 46, "left", (34, 0), (120, 60), (0, 0.5),
                             align="MiddleLeft"),
                   text_node("ForceBuyPrice", "0", 44, "left", (214, 0), (150, 60), (0, 0.5),
                             align="MiddleLeft"),
                   coin("ForceBuyCoin", "left", (154, 0), 50, (0, 0.5)),
               ], focus=True),
        pill("ForceRide", "RIDE", rect("bottomRight", (-36, 36), (380, 116), (1, 0)), GREEN,
             buttons_arg("select"), "play", 50, active=False),
        pill("ForceClose", "NOT NOW", rect("bottomLeft", (36, 36), (300, 96), (0, 0)), GREY,
             [show(CANVAS + "/UpgradeOffer", False), show(CANVAS + "/MenuPanel", True)], None, 36),
    ], False)


def race_notice():
    """The locked race mode: how far the player is from the 40 levels that open it (the
    MultiplayerStats bar fills to the share done; when it is full the texts turn to the
    congratulation and the race mode opens)."""
    me = CANVAS + "/MultiplayerPopup"
    card = me + "/MultiplayerPopupCard"
    return dialog("MultiplayerPopup", 640, 540, [
        icon("RaceNoticeIcon", "lock", "top", (0, -30), (80, 80), pivot=(0.5, 1)),
        title("RaceNoticeTitle", "RACES LOCKED", 48, (0, -112)),
        text_node("RaceNoticeText", "Complete 40 levels to unlock races", 28, "center", (0, 20),
                  (560, 50), color=TEXT_SOFT, bold=False),
        text_node("RaceNoticeInfo", "", 22, "center", (0, -26), (560, 40), color=TEXT_SOFT, bold=False),
        node("RaceProgress", [rect("center", (-40, -84), (420, 26)), image("#00000080", ROUND, radius=13,
                                                                          raycast=False),
                              {"type": "Slider", "value": 0.0, "interactable": False,
                               "fillRect": "RaceProgressFill"},
                              {"type": "MultiplayerStats", "Percentage": card + "/RaceProgressPercent",
                               "title": card + "/RaceNoticeTitle", "info_1": card + "/RaceNoticeText",
                               "info_2": card + "/RaceNoticeInfo"}], [
            node("RaceProgressFill", [span((0, 0), (0, 1)), image(RED[0], ROUND, ramp=RED[1], radius=13,
                                                                  raycast=False)]),
        ]),
        text_node("RaceProgressPercent", "0 %", 26, "center", (230, -84), (110, 40), align="MiddleLeft"),
        pill("RaceNoticeOk", "OK", rect("bottom", (0, 34), (240, 90), (0.5, 0)), GREEN,
             show(me, False), None, 44, focus=True),
    ])


def not_enough_coins():
    return node("NotEnoughCoins", [rect("top", (0, -200), (560, 90), (0.5, 1)),
                                   image(RED[0], PILL, ramp=RED[1], radius=45,
                                         outline=("#FFFFFF", 3), raycast=False)], [
        coin("NotEnoughCoinsCoin", "left", (22, 0), 56, (0, 0.5)),
        text_node("NotEnoughCoinsText", "Not enough coins", 38, "stretch", (30, 0)),
    ], False)


# ---- daily rewards and free coins ----

# The seven-day track as the cards show it: caption under the prize, prize kind.
DAILY_CARDS = [("1000", "coinBike"), ("2000", "coins"), ("BIKE 2", "bike"), ("3000", "coins"),
               ("4000", "coins"), ("5000", "coins"), ("BIKE 6", "bike")]
# The row is a little wider than its view, so all seven cards show and a drag still scrolls.
DAILY_CARD_W, DAILY_CARD_H, DAILY_GAP, DAILY_PAD = 154, 232, 12, 10
SOCIAL_LINKS = {
    "facebookLink": "https://ridgeflip.example/social/page",
    "twitterLink": "https://ridgeflip.example/social/follow",
}
CHANNEL_LINK = "https://ridgeflip.example/social/videos"
SHARE_TEXT = "I'm flipping bikes over the ridge in Ridgeflip! Can you beat my runs? https://ridgeflip.example/get"
DAILY = CANVAS + "/DailyPanel"
COINS = CANVAS + "/GetCoinsPanel"


def prize_picture(name, kind, size):
    """A day's prize: a stack of coins, a bike, or a bike with coins."""
    kids = []
    if kind in ("coins", "coinBike"):
        c = size * (0.5 if kind == "coinBike" else 0.72)
        x0 = -size * 0.3 if kind == "coinBike" else 0
        kids.append(coin(name + "Coin", pos=(x0, 0), size=int(c)))
    if kind in ("bike", "coinBike"):
        b = size * (0.6 if kind == "coinBike" else 0.9)
        x0 = size * 0.22 if kind == "coinBike" else 0
        kids.append(icon(name + "Bike", "bike", pos=(x0, 0), size=(b, b), color=WHITE))
    return node(name, [rect("center", (0, 0), (size, size))], kids)


def card_animator(i):
    """Bool "Popup" lifts the card; layer 1 ("available", weight set by the menu) pulses the
    today glow."""
    me = "Day%d" % i
    lift = {"length": 0.25, "curves": [{"property": "scale", "interpolation": "smooth",
                                        "keys": [[0, [1, 1, 1]], [0.25, [1.07, 1.07, 1]]]}]}
    rest = {"length": 0.25, "curves": [{"property": "scale", "interpolation": "smooth",
                                        "keys": [[0, [1.07, 1.07, 1]], [0.25, [1, 1, 1]]]}]}
    glow = {"length": 1.0, "loop": True, "curves": [{
        "path": "%s/Today%d" % (me, i), "property": "scale", "interpolation": "smooth",
        "keys": [[0, [1, 1, 1]], [0.5, [1.05, 1.05, 1]], [1.0, [1, 1, 1]]]}]}
    still = {"length": 1.0, "loop": True, "curves": [{
        "path": "%s/Today%d" % (me, i), "property": "scale", "keys": [[0, [1, 1, 1]], [1, [1, 1, 1]]]}]}
    return {"type": "Animator", "enabled": False, "controller": {
        "parameters": {"Popup": False},
        "clips": {"lift": lift, "rest": rest, "glow": glow, "still": still},
        "layers": [
            {"name": "Base", "default": "Rest", "states": {"Rest": {"clip": "rest"}, "Up": {"clip": "lift"}},
             "transitions": [{"from": "Rest", "to": "Up", "when": {"Popup": True}},
                             {"from": "Up", "to": "Rest", "when": {"Popup": False}}]},
            {"name": "Available", "weight": 0, "default": "Glow",
             "states": {"Glow": {"clip": "glow"}, "Still": {"clip": "still"}}}]}}


def day_card(i):
    """Day i (1-7): the card (animator and button) holds the open face Day<i> (prize, today
    glow, lock veil) and the claimed face Claimed<i>."""
    amount, kind = DAILY_CARDS[i - 1]
    last = i == 7
    ramp = ORANGE if last else BLUE
    x = DAILY_PAD + (i - 1) * (DAILY_CARD_W + DAILY_GAP)
    face_kids = [
        text_node("Day%dTitle" % i, "DAY %d" % i, 28, "top", (0, -12), (150, 36), (0.5, 1),
                  outline=INK),
        prize_picture("Day%dPrize" % i, kind, 96),
        text_node("Day%dAmount" % i, amount, 30, "bottom", (0, 16), (150, 40), (0.5, 0),
                  color=GOLD, outline=INK),
        node("Today%d" % i, [fill(), image("#00000000", ROUND, outline=(GOLD, 5), radius=22,
                                           raycast=False)], [
            node("Today%dRibbon" % i, [rect("top", (0, 14), (120, 34), (0.5, 0.5)),
                                       image(GOLD, PILL, ramp=GOLD_DARK, radius=17, raycast=False)], [
                text_node("Today%dText" % i, "TODAY", 22, color=INK, shadow=False)]),
        ], active=False),
        node("Lock%d" % i, [fill(), image("#040A16A8", ROUND, radius=22, raycast=False)], [
            icon("Lock%dIcon" % i, "lock", "center", (0, 4), (46, 46), "#E8EEF8")],
             active=i > 1),
        node("Next%d" % i, [rect("top", (0, 14), (140, 34), (0.5, 0.5)),
                            image(TEAL[0], PILL, ramp=TEAL[1], radius=17, raycast=False)], [
            text_node("Next%dText" % i, "TOMORROW", 20, shadow=False)], active=False),
    ]
    face = button("Day%d" % i, fill(), ramp, [menu("FeatureDay", i - 1)], face_kids,
                  radius=22, shape="box")
    done = node("Claimed%d" % i, [fill(), image("#1B6E36", ROUND, ramp="#0E4220",
                                                outline=("#5BD85E", 3), radius=22, raycast=False)], [
        text_node("Claimed%dTitle" % i, "DAY %d" % i, 28, "top", (0, -12), (150, 36), (0.5, 1),
                  outline=INK),
        node("Claimed%dCheck" % i, [rect("center", (0, 4), (92, 92)),
                                    image(GREEN[0], "circle", ramp=GREEN[1], raycast=False)], [
            icon("Claimed%dCheckIcon" % i, "check", size=(60, 60))]),
        text_node("Claimed%dText" % i, "CLAIMED", 24, "bottom", (0, 18), (150, 34), (0.5, 0),
                  color="#BFF5C6"),
    ], active=False)
    card = node("DayCard%d" % i, [rect("left", (x, -14), (DAILY_CARD_W, DAILY_CARD_H), (0, 0.5)),
                                  {"type": "Button", "onClick": [menu("FeatureDay", i - 1)]},
                                  card_animator(i)], [face, done])
    return card


def daily_panel():
    """The seven-day track: seven day cards in a scrolling row, the day under the view with
    its prize, the claim button and the countdown to the next day."""
    width = 2 * DAILY_PAD + 7 * DAILY_CARD_W + 6 * DAILY_GAP
    cards = [day_card(i) for i in range(1, 8)]
    pictures = [prize_picture("DayPicture%d" % i, kind, 120) for i, (_, kind) in
                enumerate(DAILY_CARDS, 1)]
    for p in pictures[1:]:
        p["active"] = False
    close = [show(DAILY, False), show(CANVAS + "/MenuPanel", True)]
    return dialog("DailyPanel", 1220, 650, [
        coin_counter("DailyCoins", "topLeft"),
        icon("DailyGift", "gift", "top", (-250, -28), (64, 64), GOLD, (0.5, 1)),
        title("DailyTitle", "DAILY REWARDS", 56, (30, -24)),
        text_node("DailySubtitle", "Come back every day: the prizes grow all week!", 24, "top",
                  (0, -92), (900, 32), (0.5, 1), color=TEXT_SOFT, bold=False),
        round_button("DailyClose", "close", rect("topRight", (-20, -20), (72, 72), (1, 1)), RED, close),
        node("DayList", [rect("top", (0, -124), (1160, 284), (0.5, 1)),
                         {"type": "ScrollView", "content": "Content", "movementType": "Clamped",
                          "onValueChanged": [menu("ScrolllingSettings")]}], [
            node("Content", [rect("left", (0, 0), (width, 284), (0, 0.5))], cards)]),
        node("Featured", [rect("bottomLeft", (30, 30), (640, 190), (0, 0)),
                          panel_image("#0A1426F0", 24)], [
            node("FeaturedPictures", [rect("left", (20, 0), (150, 150), (0, 0.5))], pictures),
            text_node("FeaturedDay", "DAY - 1", 40, "topLeft", (190, -34), (430, 56), (0, 1),
                      align="MiddleLeft", color=GOLD, outline=INK),
            text_node("FeaturedPrize", "1000 COINS + Bike 1", 32, "bottomLeft", (190, 42),
                      (430, 52), (0, 0), align="MiddleLeft"),
        ]),
        button("ClaimReward", rect("bottomRight", (-30, 100), (440, 118), (1, 0)), GREEN,
               [menu("ClaimYourReward")], [
                   text_node("ClaimRewardCaption", "CLAIM", 54, outline=INK),
                   node("ClaimRewardHighlight", [rect("stretch", size=(14, 14)),
                                                 image("#00000000", PILL, outline=(GOLD, 4), radius=66,
                                                       raycast=False), pulse(1.2, 1.04, True)]),
               ], focus=True),
        node("NextReward", [rect("bottomRight", (-30, 36), (440, 52), (1, 0)),
                            panel_image("#050B16E0", 26)], [
            icon("NextRewardClock", "clock", "left", (16, 0), (34, 34), TEXT_SOFT, (0, 0.5)),
            text_node("NextRewardCaption", "NEXT REWARD IN", 24, "left", (60, 0), (220, 40),
                      (0, 0.5), align="MiddleLeft", color=TEXT_SOFT),
            text_node("NextRewardTime", "", 30, "right", (-20, 0), (150, 40), (1, 0.5),
                      align="MiddleRight", color=GOLD),
        ], active=False),
    ])


def network_logo(name, letter, ramp, on_click=None):
    """A round network mark; a button too when `on_click` is given."""
    r = rect("left", (20, 0), (76, 76), (0, 0.5))
    mark = [text_node(name + "Mark", letter, 42, outline=INK)]
    if on_click is None:
        top, bottom, edge = ramp
        return node(name, [r, image(top, "circle", ramp=bottom, outline=(edge, 3), raycast=False)], mark)
    return button(name, r, ramp, on_click, mark, shape="circle")


def coin_row(name, y, letter, ramp, caption, blurb, reward, on_click, action_name=None,
             extra_kids=(), action_extra=(), logo_button=True):
    """A free-coins row: the network's mark, what to do, the reward, and the action button
    (its caption is child 0)."""
    action = action_name or name + "Go"
    kids = [
        network_logo(name + "Logo", letter, ramp, on_click if logo_button else None),
        text_node(name + "Text", blurb, 26, "left", (116, 0), (330, 60), (0, 0.5),
                  align="MiddleLeft"),
    ]
    if reward:
        kids += [coin(name + "Coin", "left", (450, 0), 40, (0, 0.5)),
                 text_node(name + "Reward", "+" + reward, 28, "left", (498, 0), (110, 40),
                           (0, 0.5), align="MiddleLeft", color=GOLD)]
    kids.append(button(action, rect("right", (-20, 0), (200, 70), (1, 0.5)), ramp, on_click,
                       [text_node(action + "Caption", caption, 30)], extra=list(action_extra)))
    kids += list(extra_kids)
    return node(name, [rect("top", (0, y), (840, 90), (0.5, 1)), panel_image("#050B16C0", 20)], kids)


def free_coins_panel():
    """Free coins: the social pages, the share button behind its cooldown, a video."""
    share_calls = [call(COINS + "/GetCoinsPanelCard/ShareRow/Sharebutton", "shareText"),
                   menu("ShareReward"), menu("checkTotalTimeForShare", True)]
    video_notice = text_node("VideoNotAvailable", "No video right now", 22, "right",
                             (-230, 0), (200, 30), (1, 0.5), color=RED[0])
    video_notice["active"] = False
    video_veil = node("VideoVeil", [rect("right", (-20, 0), (200, 70), (1, 0.5)),
                                    image("#000000A0", PILL, radius=35, raycast=False)], active=False)
    toast = node("NoVideoToast", [rect("top", (0, 70), (560, 70), (0.5, 0)),
                                  image(RED[0], PILL, ramp=RED[1], radius=35, outline=("#FFFFFF", 3),
                                        raycast=False)], [
        text_node("NoVideoToastText", "No video available, try again later", 26)], active=False)
    return dialog("GetCoinsPanel", 900, 640, [
        coin_counter("FreeCoinsCoins", "topLeft"),
        title("GetCoinsTitle", "FREE COINS", 56, (70, -24)),
        round_button("GetCoinsClose", "close", rect("topRight", (-20, -20), (72, 72), (1, 1)), RED,
                     [show(COINS, False)]),
        coin_row("ChannelRow", -110, "\u25b6", RED, "VISIT", "Our video channel", None,
                 [menu("GameLinks1", CHANNEL_LINK)], "ChannelGo"),
        coin_row("PageRow", -210, "f", BLUE, "LIKE", "Like our page", "1000", [menu("Like")], "PageGo"),
        coin_row("AccountRow", -310, "@", TEAL, "FOLLOW", "Follow us", "1000", [menu("Follow")],
                 "AccountGo"),
        coin_row("ShareRow", -410, "\u2197", PURPLE, "SHARE", "Share with friends", "3000",
                 share_calls, "Sharebutton",
                 action_extra=[{"type": "ShareNetwork", "link": SHARE_TEXT}], logo_button=False),
        coin_row("VideoRow", -510, "\u25b6", ORANGE, "WATCH", "Watch a video", "3000",
                 [menu("WatchVideoReward")], "VideoGo", [video_notice, video_veil], logo_button=False),
        toast,
    ])


def free_coins():
    panel = free_coins_panel()
    panel["children"] += social_result_popups()
    return panel


def social_result_popups():
    """The two answers to coming back from a social page: the reward, or not long enough."""
    claimed = dialog("ClaimTwitterReward", 620, 380, [
        coin("ClaimedCoin", "top", (0, -30), 90, (0.5, 1)),
        title("ClaimedTitle", "REWARD CLAIMED!", 48, (0, -130)),
        text_node("ClaimedText", "+1000 coins, thanks for the visit!", 28, "center", (0, -40),
                  (560, 50), color=GOLD),
        pill("ClaimedOk", "OK", rect("bottom", (0, 34), (240, 90), (0.5, 0)), GREEN,
             [show(COINS + "/ClaimTwitterReward", False)], None, 44, focus=True),
    ])
    # Child 0 of the pop-up is its card; the card's children 0 and 1 are the two messages.
    not_yet = dialog("DidNotFollowTwitter", 620, 380, [
        text_node("NotFollowedAccount", "Follow our account for a while to get 1000 coins.", 28,
                  "center", (0, -10), (540, 90), color=TEXT_SOFT, bold=False, wrap=True),
        node("NotLikedPage", [rect("center", (0, -10), (540, 90)),
                              label("Like our page for a while to get 1000 coins.", 28, TEXT_SOFT,
                                    bold=False, wrap=True)], active=False),
        title("NotYetTitle", "NOT YET!", 52, (0, -34)),
        pill("NotYetOk", "OK", rect("bottom", (0, 34), (240, 90), (0.5, 0)), GREEN,
             [show(COINS + "/DidNotFollowTwitter", False)], None, 44, focus=True),
    ])
    return [claimed, not_yet]


def loading_panel():
    dots = []
    curves = []
    n = 8
    turn = 0.8  # seconds for the light to go round once
    for k in range(n):
        a = math.pi / 2 - 2 * math.pi * k / n
        pos = (round(48 * math.cos(a), 1), round(48 * math.sin(a), 1))
        dots.append(node("Dot%d" % k, [rect("center", pos, (18, 18)),
                                       image("#FFFFFF40", "circle", raycast=False)]))
        dots.append(node("Lit%d" % k, [rect("center", pos, (22, 22)),
                                       image(GOLD, "circle", raycast=False)], active=False))
        # Dot k is lit for its eighth of the turn.
        start, step = k * turn / n, turn / n
        keys = [[0, False], [start, True], [start + step, False]] if k else [[0, True], [step, False]]
        curves.append({"path": "Lit%d" % k, "property": "active", "interpolation": "step",
                       "keys": keys})
    spinner = node("Spinner", [rect("center", (0, -60), (120, 120)),
                               {"type": "Animation", "playAutomatically": True, "clip": "spin",
                                "clips": {"spin": {"length": turn, "loop": True, "curves": curves}}}],
                   dots)
    return node("LoadingPanel", [fill(), image("#0B1630", ramp="#02050C")], [
        text_node("LoadingTitle", "Loading...", 60, "center", (0, 50), (600, 90), color=WHITE,
                  outline=INK),
        spinner,
        text_node("LoadingTip", "Tip: lean back in the air to flip backwards.", 26, "bottom",
                  (0, 60), (1000, 40), (0.5, 0), color=TEXT_SOFT, bold=False),
    ], False)


def fps_counter():
    return node("FpsCounter", [rect("bottomLeft", (12, 8), (300, 40), (0, 0)),
                               label("", 24, "#7CFF7C", "LowerLeft", bold=False),
                               {"type": "FPSCounter3Finger", "txtFps": "."}], active=False)


# ---- the scene ----

def manager(page_locks):
    """The MenuManager component: every scene object and value the menu logic reads."""
    c = CANVAS
    lvl = c + "/LevelSelection/List/Content/Slot%d"
    race = c + "/MultiLevelSelection/List/Content/RaceSlot%d"
    free = c + "/FreeModeSelection/"
    chall = c + "/ChallengeModeSelection/"
    f = {
        "type": "MenuManager",
        "LoadingPanel": c + "/LoadingPanel",
        "levelSelectionPanel": c + "/LevelSelection",
        "menuPanel": c + "/MenuPanel",
        "exitPanel": c + "/ExitPanel",
        "bannerPlaceHolder": c + "/ExitPanel/BannerPlaceHolder",
        "settingsPanel": c + "/SettingsPanel",
        "musicTick": c + "/SettingsPanel/SettingsPanelCard/Music/MusicToggle/MusicTick",
        "soundTick": c + "/SettingsPanel/SettingsPanelCard/Sound/SoundToggle/SoundTick",
        "enableSelectedController": [c + "/SettingsPanel/SettingsPanelCard/ControlButtons/ControlButtonsTick",
                                     c + "/SettingsPanel/SettingsPanelCard/ControlTilt/ControlTiltTick"],
        "musicVolumeSlider": c + "/SettingsPanel/SettingsPanelCard/Music/MusicVolume",
        "soundVolumeSlider": c + "/SettingsPanel/SettingsPanelCard/Sound/SoundVolume",
        "qualityObjects": [c + "/SettingsPanel/SettingsPanelCard/Quality/Quality%s/Quality%sTick" % (q.title(), q.title())
                           for q in QUALITY_STEPS],
        "bikeSelectionPanel": c + "/BikeSelection",
        "combinedModeSelection": c + "/CombinedModeSelection",
        "freeModeSelection": c + "/FreeModeSelection",
        "challengeModeSelection": c + "/ChallengeModeSelection",
        "isLand": c + "/FreeModeSelection/FreePage2",
        "stoneHenge": c + "/FreeModeSelection/FreePage3",
        "imPossible": c + "/FreeModeSelection/FreePage4",
        "extreme": c + "/ChallengeModeSelection/ChallengePage2",
        "mainmenumusic": "Music",
        "fpsCounterText": c + "/FpsCounter",
        "levelSelectionScroll": c + "/LevelSelection/List",
        "lockButtons": [(lvl + "/Lock%d") % (i, i) for i in range(1, 11)],
        "openButtons": [(lvl + "/Level%d/Open%d") % (i, i, i) for i in range(1, 11)],
        "completeButtons": [(lvl + "/Done%d") % (i, i) for i in range(1, 11)],
        "VersionCode": 67,
        "garage": "/Garage",
        "crossPlateFormAds": c + "/CrossPromo",
        "purchaseForcefullyPanl": c + "/UpgradeOffer",
        "selectForcefully": c + "/UpgradeOffer/ForceRide",
        "buyForcefully": c + "/UpgradeOffer/ForceBuy",
        "MultiPlayerModeLocked": c + "/CombinedModeSelection/Race/RaceLocked",
        "bikemodels": ["/Garage/Stands/Stand%d/Model" % i for i in range(8)] if SHOWROOM else [],
        "bikePrices": BIKE_PRICES,
        "bikeNames": BIKE_NAMES,
        "imgdetail": c + "/BikeSelection/BikeDetails",
        "Pricecoinstxt": c + "/BikeSelection/Buy/BikePrice",
        "bikeNameText": c + "/BikeSelection/Browse/BikeNamePlate/BikeName",
        "Buybtn": c + "/BikeSelection/Buy",
        "Ridebtn": c + "/BikeSelection/Ride",
        "totalCoins": [c + "/MenuPanel/MenuCoins/MenuCoinsValue",
                       c + "/BikeSelection/GarageHeader/GarageCoins/GarageCoinsValue",
                       c + "/CombinedModeSelection/ModeCoins/ModeCoinsValue",
                       c + "/UpgradeOffer/UpgradeCoins/UpgradeCoinsValue",
                       DAILY + "/DailyPanelCard/DailyCoins/DailyCoinsValue",
                       COINS + "/GetCoinsPanelCard/FreeCoinsCoins/FreeCoinsCoinsValue"],
        "multiLevelSelectionPanel": c + "/MultiLevelSelection",
        "multiplayerPopup": c + "/MultiplayerPopup",
        "modeNumber": 0,
        "checkMode": 1,
        "levelStars": [(lvl + "/Done%d/Stars%d") % (i, i, i) for i in range(1, 11)],
        "MultiplayerLocks": [(race + "/RaceLock%d") % (i, i) for i in range(1, 11)],
        "openMultiplayer": [(race + "/%s/RaceOpen%d") % (i, ("Race%d" if i <= RACES else "RaceSoon%d") % i, i)
                            for i in range(1, 11)],
        "completeMultiplayer": [(race + "/RaceDone%d") % (i, i) for i in range(1, 11)],
        "lockButtonsModes": page_locks,
        "freeModesHighlighted": [free + "FreeHighlight%d" % i for i in range(1, 5)],
        "freeModesInfo": [free + "FreeInfo%d" % i for i in range(1, 5)],
        "freeStartsBtn": [free + "FreePage%dStart" % i for i in range(1, 5)],
        "challengeModesHighlighted": [chall + "ChallengeHighlight%d" % i for i in range(1, 5)],
        "challengeModesInfo": [chall + "ChallengeInfo%d" % i for i in range(1, 5)],
        "challStartsBtn": [chall + "ChallengePage%dStart" % i for i in range(1, 3)],
        "levelSelectionMultiScroll": c + "/MultiLevelSelection/List",
        "notEnoughCoins": c + "/NotEnoughCoins",
    }
    if SHOWROOM and CAMERA_FIELD:
        f["camGarage"] = "/Garage/Camera"
    f.update(LINKS)
    f.update(daily_fields())
    return f


def daily_fields():
    """MenuManager's fields for the daily track and the free-coins panel."""
    card = DAILY + "/DailyPanelCard"
    day = card + "/DayList/Content/DayCard%d"
    rows = COINS + "/GetCoinsPanelCard/"
    f = {
        "dailyPanel": DAILY,
        "rewards": [(day + "/Day%d") % (i, i) for i in range(1, 8)],
        "ticks": [(day + "/Claimed%d") % (i, i) for i in range(1, 8)],
        "dayLocks": [(day + "/Day%d/Lock%d") % (i, i, i) for i in range(1, 8)],
        "todayMarks": [(day + "/Day%d/Today%d") % (i, i, i) for i in range(1, 8)],
        "nextMarks": [(day + "/Day%d/Next%d") % (i, i, i) for i in range(1, 8)],
        "dayImgs": [card + "/Featured/FeaturedPictures/DayPicture%d" % i for i in range(1, 8)],
        "dailyRewrad": card + "/DayList",
        "dailyRewardDayText": card + "/Featured/FeaturedDay",
        "rewardText": card + "/Featured/FeaturedPrize",
        "claimRewardBtn": card + "/ClaimReward",
        "nextRewardRow": card + "/NextReward",
        "dailyReadyBadge": CANVAS + "/MenuPanel/DailyReward/DailyReady",
        "timer": card + "/NextReward/NextRewardTime",
        "getCoinsPanel": COINS,
        "claimTwitterReward": COINS + "/ClaimTwitterReward",
        "didnotFollowTwitter": COINS + "/DidNotFollowTwitter",
        "youtubeButton": [rows + "ChannelRow/ChannelRowLogo", rows + "ChannelRow/ChannelGo"],
        "FacebookButton": [rows + "PageRow/PageRowLogo", rows + "PageRow/PageGo"],
        "twitterButton": [rows + "AccountRow/AccountRowLogo", rows + "AccountRow/AccountGo"],
        "claimedTxt": [rows + "ChannelRow/ChannelGo/ChannelGoCaption",
                       rows + "PageRow/PageGo/PageGoCaption",
                       rows + "AccountRow/AccountGo/AccountGoCaption"],
        "notAvailableRew": [rows + "NoVideoToast", rows + "VideoRow/VideoNotAvailable",
                            rows + "VideoRow/VideoVeil"],
        "Sharebutton": rows + "ShareRow/Sharebutton",
    }
    f.update(SOCIAL_LINKS)
    return f


def scene():
    hint = text_node("FreeHint", "Keep riding: IMPOSSIBLE opens at 30 levels", 24, "bottom",
                     (0, 30), (900, 34), (0.5, 0), color=TEXT_SOFT, bold=False)
    hint["active"] = False
    free, free_locks = page_chooser("FreeModeSelection", FREE_PAGES, 0, 1,
                                    "FreeLevelsStarsScenario", "Free", 260, hint)
    chall, chall_locks = page_chooser("ChallengeModeSelection", CHALLENGE_PAGES, 40, 2,
                                      "ChallengeLevelsStarsScenario", "Challenge", 320)
    # The challenge mode has two pages; its highlight and info lists have four entries like the
    # free ride's, the last two are placeholders that stay hidden.
    for i in (3, 4):
        chall["children"].append(node("ChallengeHighlight%d" % i, [fill()], active=False))
        chall["children"].append(node("ChallengeInfo%d" % i, [fill()], active=False))
    page_level, next_locks = level_page()
    # lockButtonsModes, by index: 0/3/6/10/11/15 the next-page card at the end of the level
    # list (one per page; a page shows its own while the next is locked), the page cards' locks
    # and unlocked badges, and the free-ride hint (shown while pages 2-3 are the newest).
    modes = [None] * 16
    modes[0], modes[3], modes[6], modes[10], modes[11], modes[15] = next_locks
    modes[1], modes[2] = free_locks[1]
    modes[4], modes[5] = free_locks[2]
    modes[7], modes[8] = free_locks[3]
    modes[9] = CANVAS + "/FreeModeSelection/FreeHint"
    modes[12], modes[13], modes[14] = chall_locks[1]

    canvas_comp = {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}
    if UI_ICONS:
        canvas_comp["navigation"] = True
    objects = []
    if SHOWROOM:
        objects.append({"name": "Garage", "template": "Showroom"})
    else:
        # Until the showroom is in, an empty garage around the plain camera.
        objects.append(node("Garage", children=[
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
             "components": [{"type": "Camera", "clearFlags": "color", "backgroundColor": "#0B1630",
                             "fieldOfView": 60}]}]))
    if not SHOWROOM:
        objects.append(
        {"name": "Directional Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "lightType": "directional", "intensity": 1.0},
                        {"type": "lightIntensity"}]})
    objects += [
        # The 24-hour wait of the daily track; it outlives the menu scene.
        node("DailyReward", [{"type": "DailyRewardNew"}]),
        node("MenuManager", [manager(modes), {"type": "FEED", "mailAddress": FEEDBACK_ADDRESS}], [
            node("Music", [{"type": "AudioSource", "clip": "menuMusic", "loop": True,
                            "playOnAwake": True, "volume": 0.6}])]),
        customise_manager(),
        node("Master Canves", [canvas_comp], [
            main_panel(), garage_panel(), combined_panel(), free, chall, page_level, race_page(),
            upgrade_offer(), race_notice(), settings_dialog(), controls_dialog(), daily_panel(), free_coins(), cross_promo(),
            exit_dialog(), not_enough_coins(),
            loading_panel(), fps_counter(),
        ]),
    ]
    return {"comment": "Main menu (build index 2): title screen, garage, mode and level choosers, "
                       "pop-ups. Written by tools/make_menu.py.", "objects": objects}


def main(out=OUT):
    content = scene()
    with open(out, "w") as f:
        json.dump(content, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
