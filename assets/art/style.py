"""The house look shared by every generated picture: one outline colour, bright flat fills with
a light band on top, soft shadows below."""

INK = "#1d2133"  # every outline
SHADOW = "#000000"


def doc(w, h, body, defs=""):
    defs = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">{defs}{body}</svg>')


def rgb(colour):
    c = colour.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexof(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexof(*(x + (y - x) * t for x, y in zip(ra, rb)))


def light(colour, t=0.35):
    return mix(colour, "#ffffff", t)


def dark(colour, t=0.3):
    return mix(colour, "#000000", t)


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rgrad(gid, inner, outer, cx=0.5, cy=0.5, r=0.5, inner_opacity=1, outer_opacity=1):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_opacity}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/></radialGradient>')


class Rand:
    """A small fixed random sequence, so generated art is the same on every build."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2**32

    def uniform(self, a, b):
        return a + (b - a) * self.next()
