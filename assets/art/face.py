"""Emoji faces, 100 x 100: five skins (head shapes) times twelve expressions (eyes, brows, mouth
and extras). Strokes are thick so that a face still reads at 64 pixels.

  face:SKIN:KIND_N   e.g. face:2:Exp_Victory_3
"""

from style import INK, dark, doc, light, rgrad

SKINS = ["smiley", "cat", "robot", "alien", "panda"]

# eyes, brows, mouth, extras
EXPRESSIONS = {
    "Exp_Enemy_0": ("dot", "angry", "frown", ["vein"]),
    "Exp_Enemy_1": ("narrow", "angry", "teeth", ["steam"]),
    "Exp_Enemy_2": ("wink", "", "tongue", []),
    "Exp_Enemy_3": ("halflid", "angry", "grin", []),
    "Exp_Lose_0": ("sadshut", "sad", "wail", ["tears"]),
    "Exp_Lose_1": ("x", "", "wavy", ["dizzy"]),
    "Exp_Drunk_0": ("spiral", "", "wavy", ["blush"]),
    "Exp_Drunk_1": ("sleepy", "", "hiccup", ["blush", "bubbles"]),
    "Exp_Victory_0": ("happy", "", "open", []),
    "Exp_Victory_1": ("squint", "", "open", ["joytears"]),
    "Exp_Victory_2": ("shades", "", "smirk", []),
    "Exp_Victory_3": ("star", "", "open", []),
}

EX, EY, MY = 34, 48, 70  # left eye x (right eye mirrored at 100 - EX), eye line, mouth line


def head(skin):
    """The head's back (behind features) and the colour the features are drawn in."""
    if skin == "smiley":
        defs = rgrad("hd", "#fff3a0", "#ffc21e", 0.4, 0.35, 0.7)
        return defs, f'<circle cx="50" cy="52" r="43" fill="url(#hd)" stroke="{INK}" stroke-width="4"/>', INK, INK
    if skin == "cat":
        defs = rgrad("hd", "#ffc48a", "#ff8a2a", 0.4, 0.35, 0.7)
        ears = "".join(
            f'<path d="M{x0},40 L{x1},4 L{x2},30 Z" fill="#ff8a2a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x0 + (5 if x0 < 50 else -5)},34 L{x1},14 L{x2 + (-4 if x0 < 50 else 4)},30 Z" fill="#ffb3c6"/>'
            for x0, x1, x2 in ((12, 18, 42), (88, 82, 58)))
        face = (ears + f'<ellipse cx="50" cy="56" rx="43" ry="38" fill="url(#hd)" stroke="{INK}" stroke-width="4"/>'
                '<path d="M32,26 L36,36 M50,22 L50,34 M68,26 L64,36" stroke="#e06a10" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="M46,60 L54,60 L50,65 Z" fill="#ff6f91" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
                f'<path d="M4,58 L22,62 M4,70 L22,67 M96,58 L78,62 M96,70 L78,67" stroke="{INK}" stroke-width="2.5" '
                'stroke-linecap="round"/>')
        return defs, face, INK, INK
    if skin == "robot":
        defs = rgrad("hd", "#dfe6f5", "#8c9ab8", 0.4, 0.3, 0.8)
        face = (f'<line x1="50" y1="14" x2="50" y2="4" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="50" cy="5" r="5" fill="#ff3d6e" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="4" y="40" width="8" height="22" rx="3" fill="#8c9ab8" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="88" y="40" width="8" height="22" rx="3" fill="#8c9ab8" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="9" y="13" width="82" height="80" rx="16" fill="url(#hd)" stroke="{INK}" stroke-width="4"/>'
                f'<rect x="16" y="26" width="68" height="58" rx="10" fill="#20283d" stroke="{INK}" stroke-width="3"/>'
                '<circle cx="17" cy="19" r="2.5" fill="#5d6a88"/><circle cx="83" cy="19" r="2.5" fill="#5d6a88"/>')
        return defs, face, "#6ff4ff", "#6ff4ff"
    if skin == "alien":
        defs = rgrad("hd", "#c8ff9a", "#4cc23a", 0.4, 0.3, 0.75)
        antennae = "".join(
            f'<path d="M{x},24 Q{x + d},10 {x + 2 * d},6" fill="none" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{x + 2 * d}" cy="6" r="5" fill="#ff4fd8" stroke="{INK}" stroke-width="3"/>'
            for x, d in ((36, -6), (64, 6)))
        face = (antennae + f'<path d="M50,16 C80,16 96,34 94,54 C92,78 70,96 50,96 C30,96 8,78 6,54 C4,34 20,16 50,16 Z" '
                f'fill="url(#hd)" stroke="{INK}" stroke-width="4"/>')
        return defs, face, INK, INK
    # panda
    defs = rgrad("hd", "#ffffff", "#dde1ea", 0.4, 0.35, 0.7)
    face = (f'<circle cx="18" cy="18" r="13" fill="#262a36" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="82" cy="18" r="13" fill="#262a36" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="50" cy="53" r="43" fill="url(#hd)" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="{EX}" cy="{EY + 1}" rx="13" ry="11" fill="#262a36" transform="rotate(-25 {EX} {EY})"/>'
            f'<ellipse cx="{100 - EX}" cy="{EY + 1}" rx="13" ry="11" fill="#262a36" transform="rotate(25 {100 - EX} {EY})"/>'
            f'<ellipse cx="50" cy="60" rx="5" ry="3.5" fill="#262a36"/>')
    return defs, face, "#ffffff", INK


def both(f):
    return f(EX, 1) + f(100 - EX, -1)


def eyes(kind, ink, skin):
    line = f'fill="none" stroke="{ink}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"'
    if kind == "dot":
        return both(lambda x, s: f'<ellipse cx="{x}" cy="{EY + 2}" rx="5.5" ry="7" fill="{ink}"/>')
    if kind == "narrow":
        return both(lambda x, s: f'<path d="M{x - 7},{EY + 3} L{x + 7},{EY + 3}" {line}/>')
    if kind == "wink":
        return (f'<path d="M{EX - 7},{EY + 2} Q{EX},{EY - 5} {EX + 7},{EY + 2}" {line}/>'
                f'<ellipse cx="{100 - EX}" cy="{EY}" rx="5.5" ry="7.5" fill="{ink}"/>')
    if kind == "halflid":
        return both(lambda x, s: f'<path d="M{x - 7},{EY} L{x + 7},{EY} Q{x + 6},{EY + 9} {x},{EY + 9} '
                    f'Q{x - 6},{EY + 9} {x - 7},{EY} Z" fill="{ink}"/>')
    if kind == "sadshut":
        return both(lambda x, s: f'<path d="M{x - 7},{EY} Q{x},{EY + 7} {x + 7},{EY}" {line}/>')
    if kind == "x":
        return both(lambda x, s: f'<path d="M{x - 6},{EY - 6} L{x + 6},{EY + 6} M{x + 6},{EY - 6} L{x - 6},{EY + 6}" {line}/>')
    if kind == "spiral":
        return both(lambda x, s: f'<path d="M{x},{EY} m0,-1 a2,2 0 1 1 -2,3 a5,5 0 1 1 7,-6 a8,8 0 1 1 -11,10" '
                    f'fill="none" stroke="{ink}" stroke-width="3.5" stroke-linecap="round"/>')
    if kind == "sleepy":
        return both(lambda x, s: f'<path d="M{x - 8},{EY} L{x + 8},{EY}" {line}/>'
                    f'<path d="M{x - 6},{EY + 1} Q{x},{EY + 8} {x + 6},{EY + 1} Z" fill="{ink}"/>')
    if kind == "happy":
        return both(lambda x, s: f'<path d="M{x - 8},{EY + 4} Q{x},{EY - 8} {x + 8},{EY + 4}" {line}/>')
    if kind == "squint":
        return both(lambda x, s: f'<path d="M{x - 6 * s},{EY - 6} L{x + 6 * s},{EY} L{x - 6 * s},{EY + 6}" {line}/>')
    if kind == "shades":
        glass = {"panda": "#3b4a70", "robot": "#2aa8c8"}.get(skin, "#1d2133")
        lens = both(lambda x, s: f'<path d="M{x - 13},{EY - 7} L{x + 13},{EY - 7} L{x + 11},{EY + 5} Q{x},{EY + 11} '
                    f'{x - 11},{EY + 5} Z" fill="{glass}" stroke="{INK}" stroke-width="2.5"/>'
                    f'<path d="M{x - 8},{EY - 3} L{x - 3},{EY - 3}" stroke="#8fd0ff" stroke-width="3" stroke-linecap="round"/>')
        return (f'<path d="M8,{EY - 6} L92,{EY - 6}" stroke="{INK}" stroke-width="4"/>' + lens)
    if kind == "star":
        def star(x, s):
            pts = []
            import math
            for i in range(10):
                r = 10 if i % 2 == 0 else 4.5
                a = math.pi / 2 + i * math.pi / 5
                pts.append(f"{x + r * math.cos(a):.1f},{EY - r * math.sin(a):.1f}")
            return f'<polygon points="{" ".join(pts)}" fill="#ffd23f" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
        return both(star)
    raise ValueError(kind)


def brows(kind, ink):
    line = f'stroke="{ink}" stroke-width="5" stroke-linecap="round"'
    if kind == "angry":
        return both(lambda x, s: f'<path d="M{x - 10 * s},{EY - 15} L{x + 8 * s},{EY - 8}" {line}/>')
    if kind == "sad":
        return both(lambda x, s: f'<path d="M{x - 9 * s},{EY - 9} L{x + 7 * s},{EY - 15}" {line}/>')
    return ""


def mouth(kind, ink):
    line = f'fill="none" stroke="{ink}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"'
    if kind == "frown":
        return f'<path d="M36,{MY + 6} Q50,{MY - 6} 64,{MY + 6}" {line}/>'
    if kind == "teeth":
        return (f'<rect x="30" y="{MY - 6}" width="40" height="14" rx="5" fill="#ffffff" stroke="{ink}" stroke-width="4"/>'
                f'<path d="M30,{MY + 1} L70,{MY + 1} M40,{MY - 6} L40,{MY + 8} M50,{MY - 6} L50,{MY + 8} M60,{MY - 6} '
                f'L60,{MY + 8}" stroke="{ink}" stroke-width="2.5"/>')
    if kind == "tongue":
        return (f'<path d="M52,{MY + 2} Q56,{MY + 18} 64,{MY + 14} Q68,{MY + 8} 62,{MY + 2} Z" fill="#ff5a7a" '
                f'stroke="{INK}" stroke-width="3"/>'
                f'<path d="M34,{MY} Q50,{MY + 8} 68,{MY - 2}" {line}/>')
    if kind == "grin":
        return (f'<path d="M28,{MY - 4} Q50,{MY + 4} 72,{MY - 4} Q66,{MY + 14} 50,{MY + 14} Q34,{MY + 14} 28,{MY - 4} Z" '
                f'fill="#ffffff" stroke="{ink}" stroke-width="4.5" stroke-linejoin="round"/>'
                f'<path d="M31,{MY + 1} Q50,{MY + 7} 69,{MY + 1}" fill="none" stroke="{ink}" stroke-width="2.5"/>')
    if kind == "wail":
        return (f'<path d="M34,{MY + 12} Q34,{MY - 6} 50,{MY - 6} Q66,{MY - 6} 66,{MY + 12} Z" fill="#6b1f2e" '
                f'stroke="{ink}" stroke-width="4.5" stroke-linejoin="round"/>'
                f'<path d="M42,{MY + 12} Q50,{MY + 4} 58,{MY + 12} Z" fill="#ff5a7a"/>')
    if kind == "wavy":
        return f'<path d="M32,{MY + 2} q4.5,-6 9,0 t9,0 t9,0 t9,0" {line}/>'
    if kind == "hiccup":
        return f'<ellipse cx="54" cy="{MY + 2}" rx="6" ry="7" fill="#6b1f2e" stroke="{ink}" stroke-width="4"/>'
    if kind == "open":
        return (f'<path d="M28,{MY - 6} L72,{MY - 6} Q72,{MY + 18} 50,{MY + 18} Q28,{MY + 18} 28,{MY - 6} Z" '
                f'fill="#6b1f2e" stroke="{ink}" stroke-width="4.5" stroke-linejoin="round"/>'
                f'<path d="M38,{MY + 13} Q50,{MY + 4} 62,{MY + 13} Q50,{MY + 19} 38,{MY + 13} Z" fill="#ff5a7a"/>'
                f'<rect x="31" y="{MY - 5}" width="38" height="5" rx="1" fill="#ffffff"/>')
    if kind == "smirk":
        return f'<path d="M36,{MY + 3} Q54,{MY + 9} 68,{MY - 5}" {line}/>'
    raise ValueError(kind)


def extras(names, skin):
    out = []
    for name in names:
        if name == "vein":
            out.append('<path d="M74,14 l4,8 l-8,-2 z M84,12 l-2,9 l7,-5 z M86,26 l-9,1 l6,6 z" fill="#ff2d3a" '
                       'stroke="#ff2d3a" stroke-width="3" stroke-linejoin="round"/>')
        elif name == "steam":
            for x, flip in ((8, 1), (92, -1)):
                out.append(f'<path d="M{x},30 q{-6 * flip},-6 0,-12 q{6 * flip},-6 0,-12" fill="none" stroke="#ffffff" '
                           f'stroke-width="7" stroke-linecap="round" opacity="0.95"/>'
                           f'<path d="M{x},30 q{-6 * flip},-6 0,-12 q{6 * flip},-6 0,-12" fill="none" stroke="#b9c2d4" '
                           f'stroke-width="2" stroke-linecap="round"/>')
        elif name == "tears":
            for x in (EX, 100 - EX):
                out.append(f'<path d="M{x - 4},{EY + 6} L{x - 5},{EY + 36} L{x + 5},{EY + 36} L{x + 4},{EY + 6} Z" '
                           f'fill="#5ec8ff" stroke="{INK}" stroke-width="2" opacity="0.95"/>')
        elif name == "joytears":
            for x, s in ((12, 1), (88, -1)):
                out.append(f'<path d="M{x + 4 * s},{EY + 2} Q{x - 6 * s},{EY + 14} {x},{EY + 18} Q{x + 8 * s},{EY + 16} '
                           f'{x + 4 * s},{EY + 2} Z" fill="#5ec8ff" stroke="{INK}" stroke-width="2.5"/>')
        elif name == "dizzy":
            import math
            for i, a in enumerate((200, 270, 340)):
                x = 50 + 34 * math.cos(math.radians(a))
                y = 10 + 8 * math.sin(math.radians(a)) + 6
                pts = " ".join(f"{x + (6 if k % 2 == 0 else 2.5) * math.cos(math.pi / 2 + k * math.pi / 5):.1f},"
                               f"{y - (6 if k % 2 == 0 else 2.5) * math.sin(math.pi / 2 + k * math.pi / 5):.1f}"
                               for k in range(10))
                out.append(f'<polygon points="{pts}" fill="#ffd23f" stroke="{INK}" stroke-width="2"/>')
        elif name == "blush":
            colour = "#ff3d7a" if skin != "robot" else "#ff6fa8"
            out.append(f'<ellipse cx="22" cy="{EY + 14}" rx="8" ry="5" fill="{colour}" opacity="0.6"/>'
                       f'<ellipse cx="78" cy="{EY + 14}" rx="8" ry="5" fill="{colour}" opacity="0.6"/>')
        elif name == "bubbles":
            out.append(f'<circle cx="80" cy="22" r="7" fill="#d9f3ff" stroke="{INK}" stroke-width="2.5"/>'
                       f'<circle cx="91" cy="9" r="4.5" fill="#d9f3ff" stroke="{INK}" stroke-width="2"/>'
                       f'<circle cx="78" cy="20" r="2" fill="#ffffff"/>')
    return "".join(out)


def face_svg(skin, expression):
    eye, brow, mth, extra = EXPRESSIONS[expression]
    defs, back, eye_ink, ink = head(skin)
    # on the robot's screen the features glow; the panda's eyes are white on their dark patches
    body = back + brows(brow, ink) + eyes(eye, eye_ink, skin) + mouth(mth, ink) + extras(extra, skin)
    if skin == "smiley" or skin == "alien" or skin == "cat":
        body = back + f'<ellipse cx="36" cy="28" rx="12" ry="6" fill="#ffffff" opacity="0.35" transform="rotate(-20 36 28)"/>' \
            + body[len(back):]
    return doc(100, 100, body, defs)


def svg(skin, expression="Exp_Victory_0"):
    return face_svg(SKINS[int(skin)], expression)
