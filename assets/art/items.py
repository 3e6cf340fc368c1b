"""Things on the road and effects: pickups, the drone, bullets, the shield bubble, the edge marker,
the explosion, particle shapes and the exhaust skins of the shop.

  items:NAME
"""

import math

from style import INK, dark, doc, light, rgrad, vgrad


def star_points(cx, cy, outer, inner, n=5, turn=0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / n + turn
        pts.append(f"{cx + r * math.cos(a):.1f},{cy - r * math.sin(a):.1f}")
    return " ".join(pts)


def coin():
    return doc(64, 64,
               f'<circle cx="33" cy="35" r="27" fill="#000" opacity="0.2"/>'
               f'<circle cx="32" cy="32" r="27" fill="url(#g)" stroke="{INK}" stroke-width="3"/>'
               f'<circle cx="32" cy="32" r="19" fill="none" stroke="#e09a12" stroke-width="3"/>'
               f'<polygon points="{star_points(32, 33, 12, 5.5)}" fill="#fff3a0" stroke="#c97e0a" stroke-width="2" '
               f'stroke-linejoin="round"/>'
               f'<path d="M14,24 A20,20 0 0 1 26,11" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" '
               f'opacity="0.8"/>',
               rgrad("g", "#ffe680", "#ffb81e", 0.4, 0.35, 0.7))


def gasoline():
    return doc(64, 64,
               f'<rect x="14" y="12" width="40" height="48" rx="6" fill="#000" opacity="0.2"/>'
               f'<path d="M22,6 L36,6 L36,12 L22,12 Z" fill="#2a2d36" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M12,16 Q12,10 18,10 L40,10 L50,20 L50,54 Q50,58 46,58 L16,58 Q12,58 12,54 Z" fill="url(#g)" '
               f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M40,10 L48,4 L54,10 L50,20" fill="#f4f6fa" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M19,22 L43,50 M43,22 L19,50" stroke="{dark("#e8363c", 0.35)}" stroke-width="5" stroke-linecap="round"/>'
               f'<rect x="16" y="14" width="5" height="38" rx="2.5" fill="#ffffff" opacity="0.35"/>',
               vgrad("g", "#ff5a5a", "#c9222a"))


def shield():
    path = "M32,5 L54,13 Q54,44 32,59 Q10,44 10,13 Z"
    return doc(64, 64,
               f'<path d="{path}" fill="#000" opacity="0.2" transform="translate(2 3)"/>'
               f'<path d="{path}" fill="url(#g)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M32,12 L47,17.5 Q47,40 32,51 Z" fill="#ffffff" opacity="0.25"/>'
               f'<path d="M25,31 L30,37 L41,24" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
               f'stroke-linejoin="round"/>',
               vgrad("g", "#7fd0ff", "#2a7de1"))


def liquor():
    return doc(64, 64,
               f'<rect x="20" y="20" width="28" height="40" rx="8" fill="#000" opacity="0.2"/>'
               f'<rect x="26" y="2" width="12" height="7" rx="2" fill="#c9222a" stroke="{INK}" stroke-width="2.5"/>'
               f'<path d="M27,9 L37,9 L37,20 Q48,24 48,34 L48,54 Q48,59 43,59 L21,59 Q16,59 16,54 L16,34 Q16,24 27,20 Z" '
               f'fill="url(#g)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
               f'<rect x="19" y="34" width="26" height="16" rx="3" fill="#fff1d0" stroke="{INK}" stroke-width="2"/>'
               f'<text x="32" y="47" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="11" '
               f'fill="#c9222a">XXX</text>'
               f'<rect x="20" y="24" width="4" height="30" rx="2" fill="#ffffff" opacity="0.4"/>',
               vgrad("g", "#b46be8", "#6a2fa8"))


def boom():
    return doc(64, 64,
               f'<circle cx="31" cy="39" r="21" fill="#000" opacity="0.2"/>'
               f'<rect x="34" y="10" width="12" height="10" rx="2" fill="#5d6270" stroke="{INK}" stroke-width="3" '
               f'transform="rotate(40 40 15)"/>'
               f'<path d="M44,10 Q48,2 56,6" fill="none" stroke="#b09070" stroke-width="3"/>'
               f'<polygon points="{star_points(56, 6, 8, 3.5, 6)}" fill="#ffd23f" stroke="#ff7a1a" stroke-width="2"/>'
               f'<circle cx="29" cy="37" r="21" fill="url(#g)" stroke="{INK}" stroke-width="3"/>'
               f'<ellipse cx="21" cy="28" rx="7" ry="4.5" fill="#ffffff" opacity="0.45" transform="rotate(-35 21 28)"/>',
               rgrad("g", "#6a7080", "#1d2133", 0.35, 0.3, 0.75))


def bullet():
    return doc(24, 24,
               f'<circle cx="12" cy="12" r="11" fill="url(#g)"/>'
               f'<ellipse cx="12" cy="12" rx="4.5" ry="7" fill="#fff6c0" stroke="#ff9a1e" stroke-width="2"/>',
               rgrad("g", "#ffd23f", "#ff7a1a", inner_opacity=0.9, outer_opacity=0))


def shield_bubble():
    return doc(160, 160,
               f'<circle cx="80" cy="80" r="74" fill="url(#g)" stroke="#7fd0ff" stroke-width="5"/>'
               f'<circle cx="80" cy="80" r="74" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.8"/>'
               f'<path d="M34,52 A56,56 0 0 1 74,22" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
               f'opacity="0.7"/>'
               f'<circle cx="118" cy="120" r="6" fill="#ffffff" opacity="0.5"/>',
               rgrad("g", "#7fd0ff", "#2a7de1", inner_opacity=0.08, outer_opacity=0.45))


def marker():
    # drawn white so that the renderer's tint gives it its colour. A warning triangle pointing at
    # the chaser, with a "!": no pickup is angular, so the shape alone tells a threat from a coin
    # to a player who cannot tell red from gold.
    return doc(64, 64,
               f'<path d="M32,4 L60,56 L4,56 Z" fill="#ffffff" stroke="{INK}" stroke-width="4" '
               f'stroke-linejoin="round"/>'
               f'<path d="M29,22 L35,22 L34,40 L30,40 Z" fill="{INK}" stroke="{INK}" stroke-width="1.5" '
               f'stroke-linejoin="round"/>'
               f'<circle cx="32" cy="47" r="3.6" fill="{INK}"/>')


def explosion():
    return doc(128, 128,
               f'<polygon points="{star_points(64, 64, 62, 34, 11)}" fill="#ff3d2a" stroke="{INK}" stroke-width="3" '
               f'stroke-linejoin="round"/>'
               f'<polygon points="{star_points(64, 64, 46, 26, 9, 0.3)}" fill="#ff9a1e"/>'
               f'<polygon points="{star_points(64, 64, 30, 18, 7, 0.1)}" fill="#ffd23f"/>'
               f'<circle cx="64" cy="64" r="13" fill="#fff6c0"/>')


def particle():
    return doc(32, 32, '<circle cx="16" cy="16" r="15" fill="url(#g)"/>',
               rgrad("g", "#ffffff", "#ffffff", inner_opacity=1, outer_opacity=0))


def spark():
    return doc(32, 32, f'<polygon points="{star_points(16, 16, 15, 3.5, 4)}" fill="#ffffff"/>'
               '<circle cx="16" cy="16" r="5" fill="#ffffff"/>')


def smoke():
    return doc(48, 48, '<g fill="#ffffff"><circle cx="18" cy="28" r="13"/><circle cx="30" cy="20" r="13"/>'
               '<circle cx="32" cy="32" r="11"/></g>'
               '<g fill="#d8dce4"><circle cx="22" cy="32" r="7"/><circle cx="34" cy="30" r="6"/></g>')


def flame():
    return doc(32, 48, '<path d="M16,2 C22,14 30,22 28,34 C26,44 6,44 4,34 C2,24 12,18 16,2 Z" fill="#ffffff"/>'
               '<path d="M16,18 C19,26 23,30 22,36 C21,42 11,42 10,36 C9,30 14,26 16,18 Z" fill="#ffffff" opacity="0.6"/>')


def heart(fill="#ffffff"):
    return doc(32, 32, f'<path d="M16,28 C4,20 2,14 2,10 C2,5 6,2 10,2 C13,2 15,4 16,6 C17,4 19,2 22,2 C26,2 30,5 30,10 '
               f'C30,14 28,20 16,28 Z" fill="{fill}"/>')


def trail():
    return doc(16, 64, '<rect x="2" y="0" width="12" height="64" rx="2" fill="#1d2133" opacity="0.55"/>'
               '<rect x="2" y="0" width="12" height="64" fill="url(#g)"/>',
               '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
               '<stop offset="1" stop-color="#ffffff" stop-opacity="0.25"/></linearGradient>')


def bubble():
    # the speech bubble an emoji face sits in over a car
    return doc(112, 112,
               f'<path d="M56,6 C86,6 104,24 104,52 C104,80 86,96 62,96 L52,108 L48,95 C24,92 8,76 8,52 C8,24 26,6 56,6 Z" '
               f'fill="#ffffff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')


def quad():
    """The flying enemy: a police drone, four rotors on a cross frame, lights on its body."""
    rotors = "".join(
        f'<line x1="60" y1="60" x2="{60 + 38 * dx}" y2="{60 + 38 * dy}" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
        f'<line x1="60" y1="60" x2="{60 + 38 * dx}" y2="{60 + 38 * dy}" stroke="#5d6270" stroke-width="6" stroke-linecap="round"/>'
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)))
    blades = "".join(
        f'<circle cx="{60 + 38 * dx}" cy="{60 + 38 * dy}" r="19" fill="#dfe9f5" opacity="0.55" stroke="{INK}" stroke-width="2.5"/>'
        f'<path d="M{60 + 38 * dx - 17},{60 + 38 * dy + 4} L{60 + 38 * dx + 17},{60 + 38 * dy - 4}" stroke="#5d6270" '
        f'stroke-width="4" stroke-linecap="round"/>'
        f'<circle cx="{60 + 38 * dx}" cy="{60 + 38 * dy}" r="5" fill="#2a2d36" stroke="{INK}" stroke-width="2"/>'
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)))
    return doc(120, 120,
               f'<ellipse cx="66" cy="68" rx="30" ry="30" fill="#000" opacity="0.18"/>' + rotors + blades +
               f'<rect x="40" y="38" width="40" height="44" rx="14" fill="url(#g)" stroke="{INK}" stroke-width="3"/>'
               f'<rect x="47" y="46" width="26" height="10" rx="5" fill="#2b3a55" stroke="{INK}" stroke-width="2"/>'
               f'<circle cx="52" cy="72" r="5" fill="#ff2d3a" stroke="{INK}" stroke-width="2"/>'
               f'<circle cx="68" cy="72" r="5" fill="#2d7bff" stroke="{INK}" stroke-width="2"/>'
               f'<circle cx="52" cy="72" r="10" fill="#ff2d3a" opacity="0.25"/>'
               f'<circle cx="68" cy="72" r="10" fill="#2d7bff" opacity="0.25"/>',
               vgrad("g", "#f4f6fa", "#aab4c8"))


# the shop pictures of the six exhaust skins: a puff of what comes out of the pipe
EXHAUSTS = {
    "0": ("#c8ccd6", "#8a8f99", "smoke"),
    "1": ("#ffd23f", "#ff5a1e", "flame"),
    "2": ("#9fe8ff", "#2d7bff", "flame"),
    "3": ("#ff4fa0", "#ffd23f", "sparks"),
    # the last two skins light a different emitter on each side: a flame and the sparks
    "4": ("#ffd23f", "#ff5a1e", "flame+sparks"),
    "5": ("#9fe8ff", "#2d7bff", "flame+sparks"),
}


def exhaust_puff(kind, inner, outer):
    if kind == "smoke":
        return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="3"/>'
                       for x, y, r, c in ((62, 88, 14, outer), (84, 66, 18, inner), (104, 40, 16, inner), (76, 44, 11, light(inner, 0.4))))
    if kind == "flame":
        return (f'<path d="M48,97 C60,80 70,88 84,64 C90,80 104,60 106,30 C120,56 120,84 100,104 C86,116 62,112 48,97 Z" '
                f'fill="{outer}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
                f'<path d="M54,97 C66,88 74,92 86,76 C90,88 100,74 102,56 C110,76 106,92 94,100 C82,108 66,106 54,97 Z" '
                f'fill="{inner}"/>')
    if kind == "sparks":
        colours = ("#ff4fa0", "#ffd23f", "#3ec7ff", "#9be22d", "#ff7a1a")
        return "".join(f'<polygon points="{star_points(x, y, r, r * 0.45)}" fill="{colours[i % 5]}" stroke="{INK}" '
                       f'stroke-width="2.5" stroke-linejoin="round"/>'
                       for i, (x, y, r) in enumerate(((64, 84, 10), (84, 60, 14), (106, 36, 12), (100, 76, 9), (74, 34, 8))))
    raise ValueError(f"no exhaust puff {kind!r}")


def exhaust(n):
    inner, outer, kind = EXHAUSTS[n]
    pipe = (f'<rect x="14" y="86" width="30" height="22" rx="5" fill="#8a8f99" stroke="{INK}" stroke-width="3.5"/>'
            f'<ellipse cx="44" cy="97" rx="6" ry="11" fill="#2a2d36" stroke="{INK}" stroke-width="3"/>')
    puff = "".join(exhaust_puff(k, inner, outer) for k in kind.split("+"))
    return doc(128, 128, f'<circle cx="64" cy="64" r="60" fill="{light(outer, 0.75)}" opacity="0.6"/>' + pipe + puff)


def svg(name, arg=None):
    if name == "exhaust":
        return exhaust(arg)
    return {
        "coin": coin, "gasoline": gasoline, "shield": shield, "liquor": liquor, "boom": boom, "bullet": bullet,
        "shield_bubble": shield_bubble, "marker": marker, "explosion": explosion, "particle": particle,
        "spark": spark, "smoke": smoke, "flame": flame, "heart": heart, "trail": trail, "bubble": bubble,
        "quad": quad,
    }[name]()
