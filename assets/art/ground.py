"""Ground tiles, 512 x 512, that repeat seamlessly: a crossroads in the middle, a road arm to each
edge, and a quarter of a city block in each corner, so that tiled they make a street grid.

  ground:1  city (rooftops), ground:2  desert (sand and cacti), ground:3  park (grass and trees)
"""

from style import INK, Rand, dark, doc, light

S = 512
ROAD = 240  # road width
B0, B1 = (S - ROAD) / 2, (S + ROAD) / 2  # the road band

THEMES = {
    "1": {"asphalt": "#4b505e", "line": "#ffffff", "centre": "#ffd23f", "curb": "#c4c8d0", "block": "city"},
    "2": {"asphalt": "#5d5753", "line": "#f4ecd8", "centre": "#ff9a1e", "curb": "#d9a865", "block": "desert"},
    "3": {"asphalt": "#474d57", "line": "#ffffff", "centre": "#ffd23f", "curb": "#d6d9de", "block": "park"},
}


def corners():
    # one block is drawn around the origin and repeated at the four corners, so that the quarters
    # that meet across tile edges belong to the same block
    return ((0, 0),)


def speckles(rand, colour, count):
    out = []
    for _ in range(count):
        x, y, r = rand.uniform(0, S), rand.uniform(0, S), rand.uniform(1, 3)
        tone = light(colour, 0.25) if rand.next() < 0.5 else dark(colour, 0.25)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="{tone}" opacity="0.5"/>')
    return "".join(out)


def arm_markings(t):
    """Lane lines on the four arms, crossings and stop lines at the crossroads' edge."""
    out = []
    c = S / 2
    # the arms run from the crossroads to the tile edges: top (0..B0), bottom (B1..S), left, right
    for a0, a1 in ((0, B0 - 34), (B1 + 34, S)):
        for dx in (-4, 4):
            out.append(f'<rect x="{c + dx - 2.5}" y="{a0}" width="5" height="{a1 - a0}" fill="{t["centre"]}"/>')
            out.append(f'<rect x="{a0}" y="{c + dx - 2.5}" width="{a1 - a0}" height="5" fill="{t["centre"]}"/>')
        for lane in (-60, 60):
            # dashes 28 long every 56, lined up with the tile edge so that neighbours continue them
            y = a0
            while y < a1:
                length = min(28, a1 - y)
                out.append(f'<rect x="{c + lane - 2.5}" y="{y}" width="5" height="{length}" fill="{t["line"]}" opacity="0.85"/>')
                out.append(f'<rect x="{y}" y="{c + lane - 2.5}" width="{length}" height="5" fill="{t["line"]}" opacity="0.85"/>')
                y += 56
    # zebra crossings across each arm where it meets the crossroads
    for k in range(9):
        off = B0 + 12 + k * 24.5
        w = 12
        out.append(f'<rect x="{off}" y="{B0 - 30}" width="{w}" height="26" fill="{t["line"]}" opacity="0.9"/>')
        out.append(f'<rect x="{off}" y="{B1 + 4}" width="{w}" height="26" fill="{t["line"]}" opacity="0.9"/>')
        out.append(f'<rect x="{B0 - 30}" y="{off}" width="26" height="{w}" fill="{t["line"]}" opacity="0.9"/>')
        out.append(f'<rect x="{B1 + 4}" y="{off}" width="26" height="{w}" fill="{t["line"]}" opacity="0.9"/>')
    # a manhole and an arrow in the crossroads
    out.append(f'<circle cx="{c + 40}" cy="{c - 50}" r="13" fill="{dark(t["asphalt"], 0.25)}" stroke="{light(t["asphalt"], 0.15)}" stroke-width="3"/>')
    out.append(f'<path d="M{c - 60},{c + 30} l0,-34 l-10,0 l18,-22 l18,22 l-10,0 l0,34 z" fill="{t["line"]}" opacity="0.35" '
               f'transform="rotate(45 {c - 52} {c + 10})"/>')
    return "".join(out)


def block_city(rand, t):
    out = []
    half = S - B1  # a block quarter is HALF on a side; the whole block is 2 * HALF
    roofs = ("#e86a5c", "#5fa8e8", "#f2c14e", "#8ad17a", "#c68ae8", "#e8e0d0")
    for i, (cx, cy) in enumerate(corners()):
        out.append(f'<rect x="{cx - half}" y="{cy - half}" width="{2 * half}" height="{2 * half}" rx="18" fill="{t["curb"]}" '
                   f'stroke="{INK}" stroke-width="3"/>')
        # four buildings per block, split by narrow alleys
        inset = 18
        size = half - inset - 6
        for j, (sx, sy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
            x0 = cx + (6 if sx > 0 else -6 - size)
            y0 = cy + (6 if sy > 0 else -6 - size)
            roof = roofs[(j + 2 * i) % len(roofs)]
            out.append(f'<rect x="{x0 + 6}" y="{y0 + 6}" width="{size}" height="{size}" rx="6" fill="#000" opacity="0.25"/>')
            out.append(f'<rect x="{x0}" y="{y0}" width="{size}" height="{size}" rx="6" fill="{roof}" stroke="{INK}" stroke-width="3"/>')
            out.append(f'<rect x="{x0 + 8}" y="{y0 + 8}" width="{size - 16}" height="{size - 16}" rx="4" fill="none" '
                       f'stroke="{light(roof, 0.3)}" stroke-width="3"/>')
            ax, ay = x0 + size * rand.uniform(0.25, 0.6), y0 + size * rand.uniform(0.25, 0.6)
            out.append(f'<rect x="{ax:.0f}" y="{ay:.0f}" width="22" height="16" rx="3" fill="#dfe3ea" stroke="{INK}" stroke-width="2"/>'
                       f'<circle cx="{ax + 11:.0f}" cy="{ay + 8:.0f}" r="5" fill="#8a8f99"/>')
    return "".join(out)


def tree(x, y, r, colour):
    return (f'<circle cx="{x + 5}" cy="{y + 6}" r="{r}" fill="#000" opacity="0.22"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="{x - r * 0.3}" cy="{y - r * 0.3}" r="{r * 0.45}" fill="{light(colour, 0.25)}"/>')


def block_park(rand, t):
    out = []
    half = S - B1
    for cx, cy in corners():
        out.append(f'<rect x="{cx - half}" y="{cy - half}" width="{2 * half}" height="{2 * half}" rx="18" fill="{t["curb"]}" '
                   f'stroke="{INK}" stroke-width="3"/>')
        out.append(f'<rect x="{cx - half + 14}" y="{cy - half + 14}" width="{2 * half - 28}" height="{2 * half - 28}" rx="10" '
                   f'fill="#67c04a"/>')
        # a footpath crossing the park and a pond
        out.append(f'<path d="M{cx - half + 14},{cy - 30} Q{cx},{cy - 50} {cx + half - 14},{cy + 20}" fill="none" '
                   f'stroke="#e8d8a8" stroke-width="12"/>')
        out.append(f'<ellipse cx="{cx + 30}" cy="{cy + 60}" rx="40" ry="26" fill="#5ec8ff" stroke="{INK}" stroke-width="2.5"/>')
    for cx, cy in corners():
        for _ in range(9):
            x, y = cx + rand.uniform(-half + 34, half - 34), cy + rand.uniform(-half + 34, half - 34)
            out.append(tree(round(x), round(y), round(rand.uniform(12, 20)), ("#2f8f3a", "#3aa84a", "#4cb83a")[int(rand.next() * 3)]))
        for _ in range(6):
            x, y = cx + rand.uniform(-half + 24, half - 24), cy + rand.uniform(-half + 24, half - 24)
            out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="3" fill="{("#ff6fb5", "#ffd23f", "#ffffff")[int(rand.next() * 3)]}"/>')
    return "".join(out)


def cactus(x, y):
    g = "#3f9e4a"
    return (f'<ellipse cx="{x + 5}" cy="{y + 6}" rx="16" ry="12" fill="#000" opacity="0.2"/>'
            f'<path d="M{x},{y - 16} L{x},{y + 16} M{x - 14},{y - 4} L{x - 14},{y + 4} L{x},{y + 4} M{x + 14},{y - 10} '
            f'L{x + 14},{y - 2} L{x},{y - 2}" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M{x},{y - 16} L{x},{y + 16} M{x - 14},{y - 4} L{x - 14},{y + 4} L{x},{y + 4} M{x + 14},{y - 10} '
            f'L{x + 14},{y - 2} L{x},{y - 2}" fill="none" stroke="{g}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')


def block_desert(rand, t):
    out = []
    half = S - B1
    for cx, cy in corners():
        out.append(f'<rect x="{cx - half}" y="{cy - half}" width="{2 * half}" height="{2 * half}" rx="30" fill="#f0cf8a" '
                   f'stroke="{t["curb"]}" stroke-width="10"/>')
        for _ in range(4):
            x, y = cx + rand.uniform(-half + 30, half - 30), cy + rand.uniform(-half + 30, half - 30)
            out.append(f'<path d="M{x - 30:.0f},{y:.0f} q15,-8 30,0 t30,0" fill="none" stroke="#d9a865" stroke-width="4" '
                       f'stroke-linecap="round"/>')
    for cx, cy in corners():
        for _ in range(4):
            x, y = cx + rand.uniform(-half + 40, half - 40), cy + rand.uniform(-half + 40, half - 40)
            out.append(cactus(round(x), round(y)))
        for _ in range(4):
            x, y = cx + rand.uniform(-half + 30, half - 30), cy + rand.uniform(-half + 30, half - 30)
            r = rand.uniform(6, 12)
            out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r * 1.3:.0f}" ry="{r:.0f}" fill="#b09070" stroke="{INK}" stroke-width="2.5"/>')
    return "".join(out)


def svg(theme):
    t = THEMES[theme]
    rand = Rand(int(theme) * 7)
    body = [f'<rect width="{S}" height="{S}" fill="{t["asphalt"]}"/>', speckles(rand, t["asphalt"], 260)]
    body.append(arm_markings(t))
    block = {"city": block_city, "park": block_park, "desert": block_desert}[t["block"]](rand, t)
    body.append(f'<g id="block">{block}</g>')
    body += [f'<use href="#block" transform="translate({x} {y})"/>' for x, y in ((S, 0), (0, S), (S, S))]
    return doc(S, S, "".join(body))
