"""The boot splash, portrait: a night street seen from above, our red car ahead of a police car
with its lights on, and the title.

  splash:960   540 x 960 (9:16)      splash:1080   540 x 1080 (1:2, taller phones)
"""

import re

import car
import ui
from style import INK, Rand, doc, vgrad

W = 540


def inner(svg_text):
    return re.search(r"<svg[^>]*>(.*)</svg>", svg_text, re.S).group(1)


def placed_car(name, x, y, turn):
    """A car 1.5 times its atlas size with its headlights lighting the road ahead."""
    beam = ('<path d="M22,10 L-10,-120 L90,-120 L58,10 Z" fill="url(#beam)"/>')
    return (f'<g transform="translate({x} {y}) scale(1.5) rotate({turn} 40 70)">{beam}'
            f'<svg width="80" height="140" viewBox="0 0 80 140">{inner(car.svg(name))}</svg></g>')


def svg(height):
    h = int(height)
    rand = Rand(h)
    road0, road1 = 130, W - 130
    parts = [f'<rect width="{W}" height="{h}" fill="url(#sky)"/>']
    # rooftops on both sides of the street
    for side in (0, 1):
        y = -20
        while y < h:
            bh = rand.uniform(90, 170)
            x0 = 8 if side == 0 else road1 + 14
            colour = ("#2a2f55", "#33396a", "#252a4a", "#3a3470")[int(rand.next() * 4)]
            parts.append(f'<rect x="{x0}" y="{y:.0f}" width="{road0 - 22}" height="{bh - 12:.0f}" rx="8" fill="{colour}" '
                         f'stroke="#151830" stroke-width="4"/>')
            for k in range(int(rand.uniform(1, 4))):
                wx, wy = x0 + rand.uniform(12, road0 - 60), y + rand.uniform(12, bh - 40)
                parts.append(f'<rect x="{wx:.0f}" y="{wy:.0f}" width="22" height="16" rx="3" fill="#ffd98a" opacity="0.85"/>')
            y += bh
    parts.append(f'<rect x="{road0}" y="0" width="{road1 - road0}" height="{h}" fill="#3a3f52"/>')
    parts.append(f'<rect x="{road0 - 10}" y="0" width="10" height="{h}" fill="#8a8f99"/>'
                 f'<rect x="{road1}" y="0" width="10" height="{h}" fill="#8a8f99"/>')
    y = 0
    while y < h:
        parts.append(f'<rect x="{W / 2 - 4}" y="{y}" width="8" height="40" rx="2" fill="#ffffff" opacity="0.8"/>')
        y += 80
    # street lamps throw pools of light
    for k in range(0, h, 240):
        parts.append(f'<circle cx="{road0 + 10}" cy="{k + 120}" r="90" fill="url(#lamp)"/>'
                     f'<circle cx="{road1 - 10}" cy="{k + 240}" r="90" fill="url(#lamp)"/>')
    # the chase: our car ahead, the police behind with the siren glowing
    parts.append(f'<circle cx="{W / 2 + 50}" cy="{h * 0.78}" r="150" fill="url(#red)"/>'
                 f'<circle cx="{W / 2 + 10}" cy="{h * 0.78}" r="150" fill="url(#blue)"/>')
    parts.append(placed_car("0", W / 2 - 110, h * 0.48, -8))
    parts.append(placed_car("police", W / 2 - 30, h * 0.7, 6))
    # speed lines
    for k in range(6):
        x = W / 2 - 120 + k * 22
        parts.append(f'<path d="M{x},{h * 0.48 + 230 + (k % 2) * 20} l-6,60" stroke="#ffffff" stroke-width="4" '
                     f'stroke-linecap="round" opacity="0.5"/>')
    parts.append(f'<rect x="40" y="{h * 0.08}" width="{W - 80}" height="250" rx="36" fill="#1d2133" opacity="0.55"/>')
    parts.append(f'<svg x="40" y="{h * 0.08 + 10}" width="{W - 80}" height="{(W - 80) * 220 / 480}" viewBox="0 0 480 220">'
                 f'{inner(ui.logo())}</svg>')
    defs = (vgrad("sky", "#1b1e3d", "#3a2a5e") + ui.SIREN_DEFS
            + '<linearGradient id="beam" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fff4b8" '
              'stop-opacity="0.55"/><stop offset="1" stop-color="#fff4b8" stop-opacity="0"/></linearGradient>'
            + '<radialGradient id="lamp"><stop offset="0" stop-color="#ffe9a0" stop-opacity="0.35"/>'
              '<stop offset="1" stop-color="#ffe9a0" stop-opacity="0"/></radialGradient>')
    return doc(W, h, "".join(parts), defs)
