"""Ground tiles that repeat seamlessly: a 2 x 2 street grid per tile, a crossroads in the middle of
each cell and a city block around each cell corner, so that tiled they make an endless town.
A tile covers 7 world units, so a road (about 1.2 units) is two lanes of a car's width and a half.

  ground:1  city (rooftops), ground:2  desert (sand and cacti), ground:3  park (grass and trees)
"""

from style import INK, Rand, dark, doc, light

S = 512  # the tile, in its own units (drawn at its manifest size)
CELL = S // 2
ROAD = 92
HALF = (CELL - ROAD) / 2  # half a block's side: a block spans 2 * HALF around its corner point

THEMES = {
    "1": {"asphalt": "#4b505e", "line": "#ffffff", "centre": "#ffd23f", "curb": "#c4c8d0", "block": "city"},
    "2": {"asphalt": "#5d5753", "line": "#f4ecd8", "centre": "#ff9a1e", "curb": "#d9a865", "block": "desert"},
    "3": {"asphalt": "#474d57", "line": "#ffffff", "centre": "#ffd23f", "curb": "#d6d9de", "block": "park"},
}


def speckles(rand, colour, count):
    out = []
    for _ in range(count):
        x, y, r = rand.uniform(0, S), rand.uniform(0, S), rand.uniform(0.6, 1.6)
        tone = light(colour, 0.2) if rand.next() < 0.5 else dark(colour, 0.2)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="{tone}" opacity="0.6"/>')
    return "".join(out)


def crossroads(t, cx, cy):
    """Markings of one cell: its crossroads at (CX, CY) and the four road arms to the cell's edges."""
    out = []
    r0, r1 = cx - ROAD / 2, cx + ROAD / 2
    arm = HALF - 12  # the arms' lines stop short of the crossing
    for sign in (-1, 1):
        # centre lines: a double yellow line along each arm
        for d in (-2.5, 2.5):
            y0 = cy + sign * (ROAD / 2 + 12)
            y1 = cy + sign * (CELL / 2)
            out.append(f'<line x1="{cx + d}" y1="{y0}" x2="{cx + d}" y2="{y1}" stroke="{t["centre"]}" stroke-width="2.2"/>')
            out.append(f'<line x1="{y0}" y1="{cy + d}" x2="{y1}" y2="{cy + d}" stroke="{t["centre"]}" stroke-width="2.2"/>')
        # zebra crossings where the arms meet the crossroads
        edge = cy + sign * (ROAD / 2 + 1) + (0 if sign > 0 else -9)
        for k in range(7):
            off = r0 + 6 + k * 12.5
            out.append(f'<rect x="{off}" y="{edge}" width="6.5" height="9" fill="{t["line"]}" opacity="0.9"/>')
            out.append(f'<rect x="{edge}" y="{off}" width="9" height="6.5" fill="{t["line"]}" opacity="0.9"/>')
    # white edge lines along the curbs of each arm
    for sign in (-1, 1):
        for side in (-1, 1):
            a0 = cy + sign * (ROAD / 2 + 12)
            a1 = cy + sign * CELL / 2
            out.append(f'<line x1="{cx + side * (ROAD / 2 - 6)}" y1="{a0}" x2="{cx + side * (ROAD / 2 - 6)}" y2="{a1}" '
                       f'stroke="{t["line"]}" stroke-width="1.6" opacity="0.7"/>')
            out.append(f'<line x1="{a0}" y1="{cy + side * (ROAD / 2 - 6)}" x2="{a1}" y2="{cy + side * (ROAD / 2 - 6)}" '
                       f'stroke="{t["line"]}" stroke-width="1.6" opacity="0.7"/>')
    out.append(f'<circle cx="{cx + 22}" cy="{cy - 18}" r="6" fill="{dark(t["asphalt"], 0.25)}" '
               f'stroke="{light(t["asphalt"], 0.15)}" stroke-width="1.5"/>')
    return "".join(out)


def block_base(t, rounded=10):
    h = HALF
    return (f'<rect x="{-h + 2}" y="{-h + 3}" width="{2 * h}" height="{2 * h}" rx="{rounded}" fill="#000" opacity="0.18"/>'
            f'<rect x="{-h}" y="{-h}" width="{2 * h}" height="{2 * h}" rx="{rounded}" fill="{t["curb"]}" stroke="{INK}" '
            f'stroke-width="2"/>')


def block_city(rand, t, n):
    roofs = ("#e86a5c", "#5fa8e8", "#f2c14e", "#8ad17a", "#c68ae8", "#e8e0d0", "#ff9a5c")
    out = [block_base(t)]
    gap, inset = 4, 8
    size = HALF - inset - gap / 2
    for j, (sx, sy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        x0 = gap / 2 if sx > 0 else -gap / 2 - size
        y0 = gap / 2 if sy > 0 else -gap / 2 - size
        roof = roofs[(j * 3 + n * 2) % len(roofs)]
        out.append(f'<rect x="{x0 + 3}" y="{y0 + 4}" width="{size}" height="{size}" rx="3" fill="#000" opacity="0.28"/>')
        out.append(f'<rect x="{x0}" y="{y0}" width="{size}" height="{size}" rx="3" fill="{roof}" stroke="{INK}" stroke-width="2"/>')
        out.append(f'<rect x="{x0 + 5}" y="{y0 + 5}" width="{size - 10}" height="{size - 10}" rx="2" fill="none" '
                   f'stroke="{light(roof, 0.3)}" stroke-width="2"/>')
        ax, ay = x0 + size * rand.uniform(0.2, 0.55), y0 + size * rand.uniform(0.2, 0.55)
        out.append(f'<rect x="{ax:.1f}" y="{ay:.1f}" width="12" height="9" rx="1.5" fill="#dfe3ea" stroke="{INK}" stroke-width="1.2"/>'
                   f'<circle cx="{ax + 6:.1f}" cy="{ay + 4.5:.1f}" r="2.8" fill="#8a8f99"/>')
    return "".join(out)


def tree(x, y, r, colour):
    return (f'<circle cx="{x + 2.5:.1f}" cy="{y + 3:.1f}" r="{r:.1f}" fill="#000" opacity="0.22"/>'
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{colour}" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="{x - r * 0.3:.1f}" cy="{y - r * 0.3:.1f}" r="{r * 0.45:.1f}" fill="{light(colour, 0.25)}"/>')


def block_park(rand, t, n):
    h = HALF
    out = [block_base(t),
           f'<rect x="{-h + 7}" y="{-h + 7}" width="{2 * h - 14}" height="{2 * h - 14}" rx="6" fill="#67c04a"/>']
    if n % 2 == 0:
        out.append(f'<ellipse cx="{rand.uniform(-20, 20):.0f}" cy="{rand.uniform(-20, 20):.0f}" rx="26" ry="17" fill="#5ec8ff" '
                   f'stroke="{INK}" stroke-width="1.5"/>')
    else:
        out.append(f'<path d="M{-h + 7},{-h / 3:.0f} Q0,{-h / 2:.0f} {h - 7},{h / 4:.0f}" fill="none" stroke="#e8d8a8" stroke-width="7"/>')
    for _ in range(8):
        out.append(tree(rand.uniform(-h + 18, h - 18), rand.uniform(-h + 18, h - 18), rand.uniform(7, 11),
                        ("#2f8f3a", "#3aa84a", "#4cb83a")[int(rand.next() * 3)]))
    for _ in range(8):
        out.append(f'<circle cx="{rand.uniform(-h + 12, h - 12):.0f}" cy="{rand.uniform(-h + 12, h - 12):.0f}" r="1.8" '
                   f'fill="{("#ff6fb5", "#ffd23f", "#ffffff")[int(rand.next() * 3)]}"/>')
    return "".join(out)


def cactus(x, y):
    arms = (f'M{x},{y - 9} L{x},{y + 9} M{x - 8},{y - 2} L{x - 8},{y + 2} L{x},{y + 2} M{x + 8},{y - 6} '
            f'L{x + 8},{y - 1} L{x},{y - 1}')
    return (f'<ellipse cx="{x + 3}" cy="{y + 4}" rx="9" ry="7" fill="#000" opacity="0.2"/>'
            f'<path d="{arms}" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{arms}" fill="none" stroke="#3f9e4a" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')


def block_desert(rand, t, n):
    h = HALF
    out = [f'<rect x="{-h}" y="{-h}" width="{2 * h}" height="{2 * h}" rx="18" fill="#f0cf8a" stroke="{t["curb"]}" stroke-width="6"/>']
    for _ in range(3):
        x, y = rand.uniform(-h + 20, h - 20), rand.uniform(-h + 20, h - 20)
        out.append(f'<path d="M{x - 16:.0f},{y:.0f} q8,-4 16,0 t16,0" fill="none" stroke="#d9a865" stroke-width="2.5" '
                   f'stroke-linecap="round"/>')
    for _ in range(3):
        out.append(cactus(round(rand.uniform(-h + 22, h - 22)), round(rand.uniform(-h + 22, h - 22))))
    for _ in range(3):
        x, y, r = rand.uniform(-h + 16, h - 16), rand.uniform(-h + 16, h - 16), rand.uniform(3.5, 7)
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r * 1.3:.1f}" ry="{r:.1f}" fill="#b09070" stroke="{INK}" stroke-width="1.5"/>')
    return "".join(out)


def svg(theme):
    t = THEMES[theme]
    rand = Rand(int(theme) * 7)
    body = [f'<rect width="{S}" height="{S}" fill="{t["asphalt"]}"/>', speckles(rand, t["asphalt"], 500)]
    for cx in (CELL / 2, CELL * 1.5):
        for cy in (CELL / 2, CELL * 1.5):
            body.append(crossroads(t, cx, cy))
    draw = {"city": block_city, "park": block_park, "desert": block_desert}[t["block"]]
    # Four different blocks sit on the cell corners; a block on the tile's edge is drawn on both
    # sides (and in all four corners) so that its halves meet when tiles repeat.
    for n, (bx, by) in enumerate(((0, 0), (CELL, 0), (0, CELL), (CELL, CELL))):
        block = draw(rand, t, n)
        for dx in ((0, S) if bx == 0 else (0,)):
            for dy in ((0, S) if by == 0 else (0,)):
                body.append(f'<g transform="translate({bx + dx} {by + dy})">{block}</g>')
    return doc(S, S, "".join(body))
