"""Top-down cars, nose up, in a 80 x 140 box: the sixteen player skins and the two police cars.

Every car shares one construction (shadow, wheels, shaded body, glass, lights) so that the set
looks like one family, and each skin changes the body kind, the colours and one decoration so
that the sixteen are told apart at a glance."""

from style import INK, dark, doc, light, mix

W, H, CX = 80, 140, 40

# kind, body colour, second colour, decoration
CARS = {
    "0": ("hatch", "#e8363c", "#ffffff", "stripes"),
    "1": ("sedan", "#2f7de1", "#ffd23f", "number"),
    "2": ("jeep", "#6f8f3a", "#3b4a22", "rack"),
    "3": ("sedan", "#ffc81e", "#1d2133", "taxi"),
    "4": ("sports", "#ff7a1a", "#1d2133", "stripes"),
    "5": ("muscle", "#8e44d6", "#ff8a1e", "flames"),
    "6": ("beetle", "#ff6fb5", "#ffffff", "flower"),
    "7": ("pickup", "#1fb5a6", "#ffffff", "stripes"),
    "8": ("sedan", "#2a2d3a", "#f2c14e", "trim"),
    "9": ("formula", "#f4f4f4", "#e8363c", "number"),
    "10": ("buggy", "#9be22d", "#1d2133", "cage"),
    "11": ("van", "#6fd3f5", "#ffffff", "bolt"),
    "12": ("super", "#f2c14e", "#1d2133", "intakes"),
    "13": ("jeep", "#7a6a3c", "#4d5a2a", "camo"),
    "14": ("beetle", "#3ec7ff", "#ff4fa0", "dots"),
    "15": ("rocket", "#3b3f8f", "#ff3d6e", "fins"),
}

# windshield front, roof start, roof end, rear window end (y), by body kind
CABINS = {
    "sedan": (40, 56, 90, 104),
    "hatch": (38, 54, 98, 112),
    "muscle": (50, 64, 92, 104),
    "sports": (54, 68, 90, 100),
    "jeep": (34, 48, 108, 116),
    "beetle": (40, 56, 88, 100),
    "pickup": (36, 50, 70, 72),
    "van": (16, 28, 126, 128),
    "super": (48, 62, 86, 96),
    "rocket": (46, 60, 86, 94),
    "formula": (60, 64, 80, 80),
    "buggy": (40, 50, 96, 96),
}

# front width, middle width, rear width, corner roundness
BODIES = {
    "sedan": (50, 56, 54, 16),
    "hatch": (50, 56, 54, 14),
    "muscle": (52, 58, 58, 10),
    "sports": (48, 60, 60, 18),
    "jeep": (56, 58, 58, 6),
    "beetle": (46, 58, 54, 30),
    "pickup": (54, 58, 58, 10),
    "van": (56, 58, 58, 8),
    "super": (34, 60, 62, 20),
    "rocket": (28, 56, 60, 22),
}


def body_path(kind, y0=8, y1=132):
    wf, wm, wr, r = BODIES[kind]
    return (f"M{CX - wf / 2},{y0 + r} C{CX - wf / 2},{y0 + r * 0.3} {CX - wf / 4},{y0} {CX},{y0} "
            f"C{CX + wf / 4},{y0} {CX + wf / 2},{y0 + r * 0.3} {CX + wf / 2},{y0 + r} "
            f"L{CX + wm / 2},46 L{CX + wm / 2},100 L{CX + wr / 2},{y1 - 10} "
            f"Q{CX + wr / 2},{y1} {CX + wr / 2 - 10},{y1} L{CX - wr / 2 + 10},{y1} "
            f"Q{CX - wr / 2},{y1} {CX - wr / 2},{y1 - 10} L{CX - wm / 2},100 L{CX - wm / 2},46 Z")


def wheels(big=False):
    w, h = (14, 26) if big else (11, 22)
    out = []
    for y in (22, 94) if not big else (18, 96):
        for x in (CX - 31 - (2 if big else 0), CX + 31 + (2 if big else 0) - w):
            out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3.5" fill="#2a2d36" stroke="{INK}" '
                       f'stroke-width="2.5"/><rect x="{x + 2.5}" y="{y + 3}" width="{w - 5}" height="3" rx="1.5" '
                       f'fill="#555a66"/>')
    return "".join(out)


def shaded_body(gid, path, colour):
    defs = (f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{light(colour, 0.3)}"/><stop offset="0.35" stop-color="{colour}"/>'
            f'<stop offset="0.8" stop-color="{colour}"/><stop offset="1" stop-color="{dark(colour, 0.22)}"/>'
            f'</linearGradient>')
    return defs, f'<path d="{path}" fill="url(#{gid})" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'


def glass(kind, colour):
    front, roof0, roof1, rear = CABINS[kind]
    wf, wm, wr, _ = BODIES[kind]
    half = wm / 2 - 7  # glass edge at the roof line
    roofhalf = half - 5
    tint = "#2b3a55"
    shine = "#8fb6e8"
    parts = [
        # windshield: wide where it meets the hood, narrower at the roof
        f'<path d="M{CX - half},{roof0} L{CX - half + 2},{front + 2} Q{CX},{front - 4} {CX + half - 2},{front + 2} '
        f'L{CX + half},{roof0} Z" fill="{tint}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M{CX - half + 5},{roof0 - 3} L{CX - half + 6},{front + 4} L{CX - half + 12},{front + 2} Z" '
        f'fill="{shine}" opacity="0.8"/>',
    ]
    if rear > roof1 + 1:
        parts.append(f'<path d="M{CX - half},{roof1} L{CX + half},{roof1} L{CX + half - 2},{rear - 1} '
                     f'Q{CX},{rear + 3} {CX - half + 2},{rear - 1} Z" fill="{tint}" stroke="{INK}" '
                     f'stroke-width="2" stroke-linejoin="round"/>')
    # side windows run along the roof
    for side in (-1, 1):
        x = CX + side * half
        parts.append(f'<path d="M{x},{roof0 + 1} L{x},{roof1 - 1}" stroke="{tint}" stroke-width="4" '
                     f'stroke-linecap="round"/>')
    parts.append(f'<rect x="{CX - roofhalf}" y="{roof0}" width="{2 * roofhalf}" height="{roof1 - roof0}" rx="5" '
                 f'fill="{light(colour, 0.12)}" stroke="{INK}" stroke-width="2"/>')
    parts.append(f'<rect x="{CX - roofhalf + 3}" y="{roof0 + 3}" width="5" height="{roof1 - roof0 - 6}" rx="2.5" '
                 f'fill="#ffffff" opacity="0.35"/>')
    return "".join(parts)


def lights(kind, front_colour="#fff4b8"):
    wf, wm, wr, r = BODIES[kind]
    y = 8 + max(4, r * 0.35)
    parts = []
    for side in (-1, 1):
        x = CX + side * (wf / 2 - 8)
        parts.append(f'<ellipse cx="{x}" cy="{y + 2}" rx="6" ry="3.6" fill="{front_colour}" stroke="{INK}" '
                     f'stroke-width="2"/>')
        xr = CX + side * (wr / 2 - 9)
        parts.append(f'<rect x="{xr - 6}" y="125" width="12" height="5" rx="2" fill="#ff3b3b" stroke="{INK}" '
                     f'stroke-width="2"/>')
        parts.append(f'<ellipse cx="{CX + side * (wm / 2 + 1)}" cy="50" rx="3.5" ry="2.5" fill="{dark("#888888", 0.2)}" '
                     f'stroke="{INK}" stroke-width="1.8"/>')
    return "".join(parts)


def decoration(kind, name, second, colour):
    front, roof0, roof1, rear = CABINS[kind]
    if name == "stripes":
        return (f'<rect x="{CX - 9}" y="9" width="6" height="122" fill="{second}"/>'
                f'<rect x="{CX + 3}" y="9" width="6" height="122" fill="{second}"/>')
    if name == "number":
        # a racing number: on the formula car's engine cover, on the others' hood
        cy, text = (96, "7") if kind == "formula" else (27, "23")
        return (f'<rect x="{CX - 14}" y="14" width="4" height="116" fill="{second}"/>'
                f'<rect x="{CX + 10}" y="14" width="4" height="116" fill="{second}"/>' if kind != "formula" else "") + (
                f'<circle cx="{CX}" cy="{cy}" r="10" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                f'<text x="{CX}" y="{cy + 4.5}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
                f'font-size="{13 if len(text) == 1 else 11}" fill="{INK}">{text}</text>')
    if name == "taxi":
        band = "".join(f'<rect x="{13 + 6 * i}" y="{roof1 + (i % 2) * 4 + 16}" width="6" height="4" fill="{INK}"/>'
                       for i in range(9))
        return band
    if name == "flames":
        return (f'<path d="M{CX - 22},14 C{CX - 18},28 {CX - 10},24 {CX - 12},38 C{CX - 6},30 {CX - 2},34 {CX},42 '
                f'C{CX + 2},34 {CX + 6},30 {CX + 12},38 C{CX + 10},24 {CX + 18},28 {CX + 22},14 Z" fill="{second}" '
                f'stroke="#ffd23f" stroke-width="2"/>')
    if name == "flower":
        petals = "".join(f'<circle cx="{CX + 7 * dx}" cy="{112 + 7 * dy}" r="5" fill="#ffffff"/>'
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return petals + f'<circle cx="{CX}" cy="112" r="4" fill="#ffd23f"/>'
    if name == "trim":
        return (f'<path d="{body_path(kind, 12, 128)}" fill="none" stroke="{second}" stroke-width="2" '
                f'transform="translate({CX} 70) scale(0.88 0.93) translate({-CX} -70)"/>')
    if name == "bolt":
        return (f'<path d="M{CX + 4},134 L{CX - 10},100 L{CX},100 L{CX - 6},66 L{CX + 10},104 L{CX},104 Z" '
                f'fill="#ffd23f" stroke="{INK}" stroke-width="1.5" transform="translate(0 -2)"/>')
    if name == "intakes":
        return "".join(f'<path d="M{CX + s * 30},74 L{CX + s * 22},80 L{CX + s * 22},96 L{CX + s * 30},100 Z" '
                       f'fill="{INK}"/>' for s in (-1, 1)) + \
            f'<path d="M{CX - 8},12 L{CX},30 L{CX + 8},12" fill="none" stroke="{INK}" stroke-width="2.5"/>'
    if name == "camo":
        blobs = ((26, 20, 8, 5), (50, 30, 9, 6), (30, 108, 10, 6), (52, 118, 7, 5), (22, 70, 5, 9), (58, 72, 5, 8))
        return "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{second}" transform="rotate(25 {x} {y})"/>'
                       for x, y, rx, ry in blobs)
    if name == "dots":
        spots = ((28, 20), (52, 24), (40, 34), (24, 112), (56, 110), (40, 122))
        return "".join(f'<circle cx="{x}" cy="{y}" r="4.5" fill="{second}"/>' for x, y in spots)
    return ""


def roof_extra(kind, name, second):
    front, roof0, roof1, rear = CABINS[kind]
    mid = (roof0 + roof1) / 2
    if name == "taxi":
        return (f'<rect x="{CX - 12}" y="{mid - 6}" width="24" height="12" rx="3" fill="#fff4b8" stroke="{INK}" '
                f'stroke-width="2"/><text x="{CX}" y="{mid + 3.5}" text-anchor="middle" font-family="DejaVu Sans" '
                f'font-weight="bold" font-size="9" fill="{INK}">TAXI</text>')
    if name == "rack":
        bars = "".join(f'<line x1="{CX - 14}" y1="{y}" x2="{CX + 14}" y2="{y}" stroke="{INK}" stroke-width="2.5"/>'
                       for y in range(roof0 + 8, roof1 - 4, 10))
        return (bars + f'<circle cx="{CX}" cy="128" r="11" fill="#2a2d36" stroke="{INK}" stroke-width="2.5"/>'
                f'<circle cx="{CX}" cy="128" r="5" fill="#8a8f99"/>')
    if name == "camo":
        return (f'<circle cx="{CX}" cy="{mid}" r="9" fill="{dark(second, 0.2)}" stroke="{INK}" stroke-width="2"/>'
                f'<rect x="{CX - 2}" y="{mid - 24}" width="4" height="16" fill="{INK}"/>')
    if name == "trim":
        return f'<rect x="{CX - 10}" y="{roof1 - 8}" width="20" height="3" rx="1.5" fill="{second}"/>'
    return ""


def spoiler(colour, second):
    return (f'<rect x="{CX - 30}" y="122" width="60" height="9" rx="3" fill="{second}" stroke="{INK}" '
            f'stroke-width="2.5"/><rect x="{CX - 18}" y="114" width="4" height="9" fill="{INK}"/>'
            f'<rect x="{CX + 14}" y="114" width="4" height="9" fill="{INK}"/>')


def pickup_bed(colour):
    ribs = "".join(f'<line x1="{CX - 20}" y1="{y}" x2="{CX + 20}" y2="{y}" stroke="{dark(colour, 0.5)}" '
                   f'stroke-width="2"/>' for y in range(84, 124, 8))
    return (f'<rect x="{CX - 24}" y="76" width="48" height="50" rx="4" fill="{dark(colour, 0.35)}" stroke="{INK}" '
            f'stroke-width="2.5"/>{ribs}')


def van_roof(colour):
    return "".join(f'<line x1="{CX - 14}" y1="{y}" x2="{CX + 14}" y2="{y}" stroke="{dark(colour, 0.15)}" '
                   f'stroke-width="2"/>' for y in range(40, 124, 14))


def formula(colour, second):
    """An open-wheel racer: narrow nose, big bare wheels, two wings, a driver's helmet."""
    return (f'<rect x="10" y="4" width="60" height="12" rx="3" fill="{second}" stroke="{INK}" stroke-width="2.5"/>'
            + wheels(big=True) +
            f'<path d="M{CX - 7},8 L{CX + 7},8 L{CX + 14},60 L{CX + 20},76 L{CX + 20},116 L{CX + 12},130 '
            f'L{CX - 12},130 L{CX - 20},116 L{CX - 20},76 L{CX - 14},60 Z" fill="{colour}" stroke="{INK}" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="{CX - 3}" y="10" width="6" height="60" fill="{second}"/>'
            f'<ellipse cx="{CX}" cy="72" rx="9" ry="12" fill="#1d2133"/>'
            f'<circle cx="{CX}" cy="72" r="7" fill="#ffd23f" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="{CX - 5}" y="67" width="10" height="4" rx="2" fill="#2b3a55"/>'
            f'<rect x="8" y="126" width="64" height="11" rx="3" fill="{second}" stroke="{INK}" stroke-width="2.5"/>')


def buggy(colour, second):
    return (wheels(big=True) +
            f'<path d="{body_path("jeep", 14, 128)}" fill="{colour}" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"/>'
            f'<rect x="{CX - 16}" y="50" width="32" height="46" rx="6" fill="#3a3f4d" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="{CX - 12}" y="56" width="10" height="16" rx="3" fill="#e8363c"/>'
            f'<rect x="{CX + 2}" y="56" width="10" height="16" rx="3" fill="#e8363c"/>'
            f'<path d="M{CX - 20},44 L{CX + 20},44 L{CX + 20},100 L{CX - 20},100 Z M{CX - 20},72 L{CX + 20},72" '
            f'fill="none" stroke="{second}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="{CX - 12}" cy="20" rx="5" ry="3.5" fill="#fff4b8" stroke="{INK}" stroke-width="2"/>'
            f'<ellipse cx="{CX + 12}" cy="20" rx="5" ry="3.5" fill="#fff4b8" stroke="{INK}" stroke-width="2"/>'
            f'<circle cx="{CX}" cy="116" r="8" fill="{dark(colour, 0.3)}" stroke="{INK}" stroke-width="2"/>')


def rocket_fins(colour, second):
    flame = ('<path d="M{0},128 Q{1},146 {2},128 Z" fill="#ffd23f" stroke="#ff7a1a" stroke-width="2"/>')
    return (f'<path d="M{CX - 28},96 L{CX - 38},130 L{CX - 24},126 Z" fill="{second}" stroke="{INK}" stroke-width="2.5" '
            f'stroke-linejoin="round"/><path d="M{CX + 28},96 L{CX + 38},130 L{CX + 24},126 Z" fill="{second}" '
            f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
            + flame.format(CX - 14, CX - 10, CX - 6) + flame.format(CX + 6, CX + 10, CX + 14))


def car_svg(kind, colour, second, deco, gid="body", lightbar=None, paint=""):
    if kind == "formula":
        return doc(W, H, shadow() + formula(colour, second) + decoration(kind, deco, second, colour))
    if kind == "buggy":
        return doc(W, H, shadow() + buggy(colour, second))
    defs, body = shaded_body(gid, body_path(kind), colour)
    parts = [shadow()]
    if deco == "fins":
        parts.append(rocket_fins(colour, second))
    parts += [wheels(), body, paint, decoration(kind, deco, second, colour)]
    if kind == "pickup":
        parts.append(pickup_bed(colour))
    if kind == "van":
        parts.append(van_roof(colour))
    parts.append(glass(kind, colour))
    if kind == "sports":
        parts.append(spoiler(colour, second))
    parts.append(lights(kind))
    parts.append(roof_extra(kind, deco, second))
    if lightbar:
        parts.append(lightbar)
    return doc(W, H, "".join(parts), defs)


def shadow():
    return f'<rect x="10" y="10" width="64" height="128" rx="18" fill="#000" opacity="0.22"/>'


def police_lightbar(y, left, right, text=None):
    bar = (f'<rect x="{CX - 18}" y="{y}" width="36" height="9" rx="3" fill="#dfe3ea" stroke="{INK}" stroke-width="2"/>'
           f'<rect x="{CX - 16}" y="{y + 2}" width="15" height="5" rx="2" fill="{left}"/>'
           f'<rect x="{CX + 1}" y="{y + 2}" width="15" height="5" rx="2" fill="{right}"/>'
           f'<circle cx="{CX - 9}" cy="{y + 4.5}" r="10" fill="{left}" opacity="0.25"/>'
           f'<circle cx="{CX + 9}" cy="{y + 4.5}" r="10" fill="{right}" opacity="0.25"/>')
    if text:
        bar += (f'<text x="{CX}" y="{y + 30}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
                f'font-size="13" fill="#ffd23f" stroke="{INK}" stroke-width="0.6">{text}</text>')
    return bar


def police():
    # black and white: white doors over a black body, the light bar across the roof
    front, roof0, roof1, rear = CABINS["sedan"]
    doors = (f'<rect x="{CX - 26}" y="44" width="52" height="58" fill="#f4f6fa"/>'
             f'<text x="{CX}" y="126" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="9" '
             f'fill="#ffffff">POLICE</text>')
    return car_svg("sedan", "#23262f", "#ffffff", "", "pbody", police_lightbar(roof0 + 12, "#ff2d3a", "#2d7bff"), doors)


def fbi():
    front, roof0, roof1, rear = CABINS["jeep"]
    return car_svg("jeep", "#15171f", "#2d7bff", "", "fbody",
                   police_lightbar(roof0 + 8, "#2d7bff", "#2d7bff", "FBI"))


def svg(name):
    if name == "police":
        return police()
    if name == "fbi":
        return fbi()
    kind, colour, second, deco = CARS[name]
    return car_svg(kind, colour, second, deco)
