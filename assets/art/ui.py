"""Panel art: buttons, panels, icons, the hint hand, the stick, bars, toggles, the logo and the
pause badges. Icons are coloured glyphs with the house outline so that they read both on the
cream panels and on coloured buttons.

  ui:NAME[:ARG]
"""

import math

from style import INK, dark, doc, light, rgrad, vgrad

BUTTONS = {"green": "#3ccf5a", "blue": "#2f8fe8", "orange": "#ff9a1e", "red": "#ef4444", "grey": "#a3a9b6",
           "yellow": "#ffc81e", "purple": "#9b5de5"}


def button(colour, w=240, h=96):
    c = BUTTONS[colour]
    r = h / 2 - 6
    return doc(w, h,
               f'<rect x="3" y="9" width="{w - 6}" height="{h - 12}" rx="{r}" fill="{dark(c, 0.35)}" stroke="{INK}" '
               f'stroke-width="4"/>'
               f'<rect x="3" y="3" width="{w - 6}" height="{h - 16}" rx="{r}" fill="url(#g)" stroke="{INK}" stroke-width="4"/>'
               f'<rect x="{r * 0.6}" y="10" width="{w - r * 1.2}" height="{h * 0.2}" rx="{h * 0.1}" fill="#ffffff" '
               f'opacity="0.35"/>',
               vgrad("g", light(c, 0.2), c))


def round_button(colour, d=112):
    c = BUTTONS[colour]
    r = d / 2 - 4
    return doc(d, d,
               f'<circle cx="{d / 2}" cy="{d / 2 + 4}" r="{r - 1}" fill="{dark(c, 0.35)}" stroke="{INK}" stroke-width="4"/>'
               f'<circle cx="{d / 2}" cy="{d / 2 - 2}" r="{r - 3}" fill="url(#g)" stroke="{INK}" stroke-width="4"/>'
               f'<ellipse cx="{d / 2 - r * 0.3}" cy="{d / 2 - r * 0.5}" rx="{r * 0.35}" ry="{r * 0.18}" fill="#ffffff" '
               f'opacity="0.4" transform="rotate(-25 {d / 2 - r * 0.3} {d / 2 - r * 0.5})"/>',
               vgrad("g", light(c, 0.2), c))


def panel(w=400, h=480):
    return doc(w, h,
               f'<rect x="8" y="14" width="{w - 16}" height="{h - 20}" rx="32" fill="#000" opacity="0.25"/>'
               f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="32" fill="#fff8ec" stroke="{INK}" stroke-width="5"/>'
               f'<rect x="16" y="16" width="{w - 32}" height="{h - 38}" rx="22" fill="none" stroke="#f0dfc0" stroke-width="4"/>')


def panel_dark(w=400, h=480):
    return doc(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="32" fill="#1d2133" opacity="0.82" '
               f'stroke="#ffffff" stroke-opacity="0.25" stroke-width="4"/>')


def ribbon(w=400, h=96):
    c = "#ef4444"
    return doc(w, h,
               f'<path d="M4,30 L44,30 L44,86 L24,76 L4,86 L20,58 Z" fill="{dark(c, 0.35)}" stroke="{INK}" stroke-width="4" '
               f'stroke-linejoin="round"/>'
               f'<path d="M{w - 4},30 L{w - 44},30 L{w - 44},86 L{w - 24},76 L{w - 4},86 L{w - 20},58 Z" fill="{dark(c, 0.35)}" '
               f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
               f'<rect x="30" y="6" width="{w - 60}" height="70" rx="12" fill="url(#g)" stroke="{INK}" stroke-width="4"/>'
               f'<rect x="44" y="14" width="{w - 88}" height="10" rx="5" fill="#ffffff" opacity="0.3"/>',
               vgrad("g", light(c, 0.15), c))


def square(colour="#ffffff", size=16):
    return doc(size, size, f'<rect width="{size}" height="{size}" fill="{colour}"/>')


def item_bg(selected=False):
    edge = "#ffc81e" if selected else INK
    fill = "#fff1c8" if selected else "#e9eef7"
    return doc(160, 160,
               f'<rect x="6" y="10" width="148" height="144" rx="24" fill="#000" opacity="0.2"/>'
               f'<rect x="4" y="4" width="152" height="146" rx="24" fill="{fill}" stroke="{edge}" '
               f'stroke-width="{8 if selected else 4}"/>'
               f'<rect x="16" y="16" width="128" height="40" rx="14" fill="#ffffff" opacity="0.6"/>')


# icons, 96 x 96
def icon(name):
    o = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
    if name == "coin":
        return doc(96, 96, f'<circle cx="48" cy="50" r="40" fill="url(#g)" {o}/>'
                   f'<circle cx="48" cy="50" r="28" fill="none" stroke="#e09a12" stroke-width="4"/>'
                   f'<text x="48" y="64" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="40" '
                   f'fill="#fff3a0" stroke="#c97e0a" stroke-width="2">$</text>',
                   rgrad("g", "#ffe680", "#ffb81e", 0.4, 0.35, 0.7))
    if name == "heart":
        return doc(96, 96, f'<path d="M48,86 C14,62 6,46 6,32 C6,18 17,8 29,8 C38,8 44,13 48,20 C52,13 58,8 67,8 '
                   f'C79,8 90,18 90,32 C90,46 82,62 48,86 Z" fill="url(#g)" {o}/>'
                   f'<ellipse cx="28" cy="28" rx="9" ry="6" fill="#ffffff" opacity="0.5" transform="rotate(-35 28 28)"/>',
                   vgrad("g", "#ff7a8a", "#e8233c"))
    if name == "pause":
        return doc(96, 96, f'<rect x="22" y="16" width="18" height="64" rx="6" fill="#ffffff" {o}/>'
                   f'<rect x="56" y="16" width="18" height="64" rx="6" fill="#ffffff" {o}/>')
    if name == "play":
        return doc(96, 96, f'<path d="M28,14 L80,48 L28,82 Z" fill="#ffffff" {o}/>')
    if name in ("sound_on", "sound_off"):
        body = f'<path d="M12,36 L30,36 L52,16 L52,80 L30,60 L12,60 Z" fill="#ffffff" {o}/>'
        if name == "sound_on":
            body += (f'<path d="M62,34 Q70,48 62,62 M72,24 Q86,48 72,72" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'
                     f'<path d="M62,34 Q70,48 62,62 M72,24 Q86,48 72,72" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
        else:
            body += (f'<path d="M62,34 L86,62 M86,34 L62,62" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                     f'<path d="M62,34 L86,62 M86,34 L62,62" stroke="#ef4444" stroke-width="6" stroke-linecap="round"/>')
        return doc(96, 96, body)
    if name in ("vibration_on", "vibration_off"):
        body = (f'<rect x="30" y="10" width="36" height="76" rx="8" fill="#ffffff" {o}/>'
                f'<rect x="36" y="20" width="24" height="48" rx="3" fill="#8fb6e8"/>'
                f'<circle cx="48" cy="76" r="4" fill="{INK}"/>')
        if name == "vibration_on":
            body += "".join(f'<path d="M{x},30 l{d},6 l{-d},6 l{d},6 l{-d},6 l{d},6" fill="none" {o}/>'
                            for x, d in ((20, -8), (76, 8)))
        else:
            body += (f'<path d="M14,14 L82,82" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                     f'<path d="M14,14 L82,82" stroke="#ef4444" stroke-width="6" stroke-linecap="round"/>')
        return doc(96, 96, body)
    if name == "shop":
        return doc(96, 96, f'<path d="M6,16 L20,16 L30,62 L76,62 L86,28 L24,28" fill="none" stroke="{INK}" stroke-width="10" '
                   f'stroke-linejoin="round" stroke-linecap="round"/>'
                   f'<path d="M6,16 L20,16 L30,62 L76,62 L86,28 L24,28" fill="none" stroke="#ffffff" stroke-width="4" '
                   f'stroke-linejoin="round" stroke-linecap="round"/>'
                   f'<path d="M27,34 L82,34 L75,56 L32,56 Z" fill="#ffc81e" {o}/>'
                   f'<circle cx="36" cy="78" r="8" fill="#ffffff" {o}/><circle cx="70" cy="78" r="8" fill="#ffffff" {o}/>')
    if name == "lock":
        return doc(96, 96, f'<path d="M28,44 L28,30 Q28,10 48,10 Q68,10 68,30 L68,44" fill="none" stroke="{INK}" stroke-width="14"/>'
                   f'<path d="M28,44 L28,30 Q28,10 48,10 Q68,10 68,30 L68,44" fill="none" stroke="#c8ccd6" stroke-width="7"/>'
                   f'<rect x="16" y="40" width="64" height="48" rx="10" fill="url(#g)" {o}/>'
                   f'<circle cx="48" cy="60" r="7" fill="{INK}"/><rect x="45" y="62" width="6" height="14" rx="3" fill="{INK}"/>',
                   vgrad("g", "#ffe066", "#f0a818"))
    if name == "check":
        return doc(96, 96, f'<circle cx="48" cy="48" r="40" fill="url(#g)" {o}/>'
                   f'<path d="M28,50 L42,64 L70,34" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" '
                   f'stroke-linejoin="round"/>', vgrad("g", "#6fe07a", "#22a83a"))
    if name == "home":
        return doc(96, 96, f'<path d="M10,46 L48,12 L86,46 L76,46 L76,84 L20,84 L20,46 Z" fill="#ffffff" {o}/>'
                   f'<rect x="40" y="58" width="16" height="26" rx="3" fill="#ff9a1e" {o}/>')
    if name == "restart":
        return doc(96, 96, f'<path d="M74,48 A26,26 0 1 1 62,26" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                   f'<path d="M74,48 A26,26 0 1 1 62,26" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
                   f'<path d="M52,10 L80,22 L58,42 Z" fill="#ffffff" {o}/>')
    if name == "video":
        return doc(96, 96, f'<rect x="8" y="22" width="58" height="52" rx="10" fill="#ffffff" {o}/>'
                   f'<path d="M66,40 L88,26 L88,70 L66,56 Z" fill="#ffffff" {o}/>'
                   f'<path d="M30,36 L48,48 L30,60 Z" fill="#ef4444"/>')
    if name == "close":
        return doc(96, 96, f'<circle cx="48" cy="48" r="40" fill="url(#g)" {o}/>'
                   f'<path d="M32,32 L64,64 M64,32 L32,64" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>',
                   vgrad("g", "#ff7a7a", "#d92c2c"))
    if name == "star":
        pts = " ".join(f"{48 + (42 if i % 2 == 0 else 18) * math.cos(math.pi / 2 + i * math.pi / 5):.1f},"
                       f"{50 - (42 if i % 2 == 0 else 18) * math.sin(math.pi / 2 + i * math.pi / 5):.1f}" for i in range(10))
        return doc(96, 96, f'<polygon points="{pts}" fill="url(#g)" {o}/>', vgrad("g", "#fff070", "#ffb81e"))
    if name == "trophy":
        return doc(96, 96, f'<path d="M24,18 Q6,18 10,34 Q14,48 30,48 M72,18 Q90,18 86,34 Q82,48 66,48" fill="none" '
                   f'stroke="{INK}" stroke-width="10"/><path d="M24,18 Q6,18 10,34 Q14,48 30,48 M72,18 Q90,18 86,34 Q82,48 66,48" '
                   f'fill="none" stroke="#ffc81e" stroke-width="4"/>'
                   f'<path d="M22,10 L74,10 L72,36 Q68,60 48,60 Q28,60 24,36 Z" fill="url(#g)" {o}/>'
                   f'<rect x="42" y="58" width="12" height="16" fill="#f0a818" {o}/>'
                   f'<rect x="26" y="72" width="44" height="14" rx="4" fill="#8a5a2a" {o}/>',
                   vgrad("g", "#ffe066", "#f0a818"))
    if name in ("arrow_left", "arrow_right"):
        flip = ' transform="translate(96 0) scale(-1 1)"' if name == "arrow_left" else ""
        return doc(96, 96, f'<g{flip}><path d="M20,34 L48,34 L48,14 L84,48 L48,82 L48,62 L20,62 Z" fill="#ffffff" {o}/></g>')
    if name == "gear":
        teeth = "".join(f'<rect x="42" y="4" width="12" height="20" rx="3" fill="#c8ccd6" {o} '
                        f'transform="rotate({a} 48 48)"/>' for a in range(0, 360, 45))
        return doc(96, 96, teeth + f'<circle cx="48" cy="48" r="30" fill="#c8ccd6" {o}/>'
                   f'<circle cx="48" cy="48" r="11" fill="#ffffff" {o}/>')
    if name == "gun":
        # the gun gauge: a blaster with a muzzle flash
        flash = " ".join(f"{80 + (16 if i % 2 == 0 else 7) * math.cos(i * math.pi / 5):.1f},"
                         f"{34 - (16 if i % 2 == 0 else 7) * math.sin(i * math.pi / 5):.1f}" for i in range(10))
        return doc(96, 96, f'<polygon points="{flash}" fill="#ffd23f" {o}/>'
                   f'<rect x="40" y="27" width="36" height="14" rx="3" fill="#aab4c8" {o}/>'
                   f'<path d="M22,50 L40,50 L36,84 L16,84 Z" fill="#3a3f4d" {o}/>'
                   f'<path d="M40,50 Q48,64 34,64" fill="none" {o}/>'
                   f'<rect x="10" y="20" width="46" height="32" rx="8" fill="#ef4444" {o}/>'
                   f'<rect x="16" y="25" width="20" height="6" rx="3" fill="#ffffff" opacity="0.45"/>')
    if name == "thumb_up":
        return doc(96, 96, f'<rect x="10" y="44" width="18" height="42" rx="4" fill="#2f8fe8" {o}/>'
                   f'<path d="M32,46 L46,14 Q58,12 56,28 L54,40 L78,40 Q88,42 84,54 L78,78 Q76,86 66,86 L32,86 Z" '
                   f'fill="#ffc48a" {o}/>')
    if name == "dot_on":
        return doc(32, 32, f'<circle cx="16" cy="16" r="11" fill="#ffc81e" stroke="{INK}" stroke-width="3"/>')
    if name == "dot_off":
        return doc(32, 32, f'<circle cx="16" cy="16" r="9" fill="#c8ccd6" stroke="{INK}" stroke-width="3" opacity="0.8"/>')
    raise ValueError(name)


def hand():
    # a pointing glove; the tip of the finger is the picture's pivot
    return doc(128, 128,
               f'<path d="M44,8 Q52,2 58,10 L60,54 L66,50 Q74,46 78,54 L82,56 Q90,52 94,60 L96,62 Q104,60 106,70 '
               f'L106,92 Q104,118 78,122 L60,122 Q44,120 36,104 L18,76 Q14,66 22,62 Q30,58 36,66 L44,76 Z" fill="#ffffff" '
               f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
               f'<path d="M60,54 L62,80 M78,54 L80,80 M94,60 L95,82" fill="none" stroke="{INK}" stroke-width="3.5" '
               f'stroke-linecap="round"/>'
               f'<path d="M50,110 Q66,116 90,108" fill="none" stroke="#d8dce4" stroke-width="6" stroke-linecap="round"/>'
               f'<path d="M30,22 L38,28 M28,40 L38,40 M62,16 L70,8" stroke="#ffc81e" stroke-width="5" stroke-linecap="round"/>')


def joystick_base():
    ticks = "".join(f'<path d="M128,22 L140,38 L116,38 Z" fill="#ffffff" opacity="0.7" transform="rotate({a} 128 128)"/>'
                    for a in (0, 90, 180, 270))
    return doc(256, 256, f'<circle cx="128" cy="128" r="122" fill="#1d2133" opacity="0.35" stroke="#ffffff" '
               f'stroke-opacity="0.7" stroke-width="6"/><circle cx="128" cy="128" r="80" fill="none" stroke="#ffffff" '
               f'stroke-opacity="0.25" stroke-width="4"/>' + ticks)


def joystick_knob():
    return doc(128, 128, f'<circle cx="64" cy="68" r="56" fill="#000" opacity="0.25"/>'
               f'<circle cx="64" cy="64" r="56" fill="url(#g)" stroke="{INK}" stroke-width="4"/>'
               f'<circle cx="64" cy="64" r="34" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="5"/>'
               f'<ellipse cx="46" cy="40" rx="16" ry="9" fill="#ffffff" opacity="0.6" transform="rotate(-30 46 40)"/>',
               rgrad("g", "#ffffff", "#b8c4dc", 0.4, 0.35, 0.7))


def bar(fill):
    if fill:
        return doc(256, 32, f'<rect x="2" y="2" width="252" height="28" rx="14" fill="url(#g)"/>'
                   f'<rect x="12" y="6" width="232" height="7" rx="3.5" fill="#ffffff" opacity="0.45"/>',
                   vgrad("g", "#8ff07a", "#2fbf4a"))
    return doc(256, 32, f'<rect x="2" y="2" width="252" height="28" rx="14" fill="#3a3f52" stroke="{INK}" stroke-width="4"/>')


def toggle(on):
    c = "#3ccf5a" if on else "#a3a9b6"
    x = 94 if on else 34
    return doc(128, 64, f'<rect x="4" y="6" width="120" height="52" rx="26" fill="{c}" stroke="{INK}" stroke-width="4"/>'
               f'<circle cx="{x}" cy="32" r="20" fill="#ffffff" stroke="{INK}" stroke-width="4"/>')


def slider_handle():
    return doc(48, 48, f'<circle cx="24" cy="24" r="19" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
               f'<circle cx="24" cy="24" r="8" fill="#2f8fe8"/>')


def level_card():
    return doc(320, 128,
               f'<rect x="6" y="12" width="308" height="112" rx="26" fill="#000" opacity="0.25"/>'
               f'<rect x="4" y="4" width="312" height="112" rx="26" fill="url(#g)" stroke="{INK}" stroke-width="5"/>'
               f'<rect x="20" y="14" width="280" height="22" rx="11" fill="#ffffff" opacity="0.25"/>'
               f'<path d="M34,96 L34,28" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
               f'<path d="M36,30 L76,30 L68,44 L76,58 L36,58 Z" fill="#ffffff" stroke="{INK}" stroke-width="4" '
               f'stroke-linejoin="round"/>'
               f'<path d="M44,30 L52,30 L52,37 L44,37 Z M60,30 L68,30 L68,37 L60,37 Z M52,37 L60,37 L60,44 L52,44 Z '
               f'M44,44 L52,44 L52,51 L44,51 Z M60,44 L68,44 L68,51 L60,51 Z" fill="{INK}"/>',
               vgrad("g", "#5aa8ff", "#2f6fe0"))


def title_text(x, y, size, text, fill="#ffc81e"):
    common = f'x="{x}" y="{y}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-style="italic" font-size="{size}"'
    return (f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{size * 0.22}" stroke-linejoin="round" '
            f'transform="translate(0 {size * 0.08})">{text}</text>'
            f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{size * 0.2}" stroke-linejoin="round">{text}</text>'
            f'<text {common} fill="{fill}" stroke="#ffffff" stroke-width="{size * 0.04}">{text}</text>')


def siren(cx, cy, r):
    return (f'<circle cx="{cx - r * 1.1}" cy="{cy}" r="{r * 2.2}" fill="url(#red)"/>'
            f'<circle cx="{cx + r * 1.1}" cy="{cy}" r="{r * 2.2}" fill="url(#blue)"/>'
            f'<rect x="{cx - r * 2}" y="{cy - r * 0.7}" width="{r * 4}" height="{r * 1.4}" rx="{r * 0.5}" fill="#dfe3ea" '
            f'stroke="{INK}" stroke-width="{r * 0.25}"/>'
            f'<rect x="{cx - r * 1.8}" y="{cy - r * 0.45}" width="{r * 1.6}" height="{r * 0.9}" rx="{r * 0.3}" fill="#ff2d3a"/>'
            f'<rect x="{cx + r * 0.2}" y="{cy - r * 0.45}" width="{r * 1.6}" height="{r * 0.9}" rx="{r * 0.3}" fill="#2d7bff"/>')


SIREN_DEFS = (rgrad("red", "#ff2d3a", "#ff2d3a", inner_opacity=0.55, outer_opacity=0)
              + rgrad("blue", "#2d7bff", "#2d7bff", inner_opacity=0.55, outer_opacity=0))


def logo():
    return doc(480, 220, siren(240, 30, 18) + title_text(240, 118, 84, "SIREN") + title_text(240, 200, 84, "DASH", "#ff5a3a"),
               SIREN_DEFS)


def pause_badge(variant):
    # the pause panel's emblem: a badge with the pause bars; the second one with the siren lit
    body = (f'<circle cx="128" cy="134" r="112" fill="#000" opacity="0.25"/>'
            f'<circle cx="128" cy="128" r="112" fill="url(#g)" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="128" cy="128" r="92" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="6" '
            f'stroke-dasharray="18 12"/>'
            f'<rect x="88" y="80" width="28" height="96" rx="9" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="140" y="80" width="28" height="96" rx="9" fill="#ffffff" stroke="{INK}" stroke-width="5"/>')
    if variant == "1":
        body = body + siren(128, 26, 16)
        return doc(256, 256, body, vgrad("g", "#ff9a1e", "#ef4444") + SIREN_DEFS)
    return doc(256, 256, body, vgrad("g", "#5aa8ff", "#2f6fe0"))


def svg(name, arg=None):
    if name == "button":
        return button(arg)
    if name == "round":
        return round_button(arg)
    if name == "icon":
        return icon(arg)
    if name == "bar":
        return bar(arg == "fill")
    if name == "toggle":
        return toggle(arg == "on")
    if name == "item_bg":
        return item_bg(arg == "selected")
    if name == "pause":
        return pause_badge(arg)
    if name == "square":
        return square()
    return {"panel": panel, "panel_dark": panel_dark, "ribbon": ribbon, "hand": hand, "joystick_base": joystick_base,
            "joystick_knob": joystick_knob, "slider_handle": slider_handle, "level_card": level_card,
            "logo": logo}[name]()
