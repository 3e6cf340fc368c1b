"""A skyline packer: tallest pictures first, each put where its top edge ends lowest (then leftmost)
on the skyline of what is placed already. Unlike plain shelves it fills the room beside and under
the tall splash pictures, and the result is the same on every build."""


def _fits(skyline, i, w, width):
    """The y at which a rectangle W wide starting at skyline segment I rests, or None."""
    x = skyline[i][0]
    if x + w > width:
        return None
    y, j, left = 0, i, w
    while left > 0:
        sx, sy, sw = skyline[j]
        y = max(y, sy)
        left -= sw
        j += 1
    return y


def _place(skyline, x, y, w, h):
    top = y + h
    out = []
    for sx, sy, sw in skyline:
        # keep the parts of each segment outside [x, x + w)
        if sx + sw <= x or sx >= x + w:
            out.append((sx, sy, sw))
            continue
        if sx < x:
            out.append((sx, sy, x - sx))
        if sx + sw > x + w:
            out.append((x + w, sy, sx + sw - x - w))
    out.append((x, top, w))
    out.sort()
    merged = []
    for seg in out:
        if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
            merged[-1] = (merged[-1][0], seg[1], merged[-1][2] + seg[2])
        else:
            merged.append(seg)
    return merged


def pack(sizes, width, pad):
    """Places rectangles (w, h) in a strip WIDTH wide with PAD pixels around each.

    Returns (positions, height): positions[i] is the (x, y) of rectangle i, height the strip's
    used height rounded up to a power of two."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    skyline = [(0, 0, width)]
    positions = [None] * len(sizes)
    used = 0
    for i in order:
        w, h = sizes[i][0] + 2 * pad, sizes[i][1] + 2 * pad
        if w > width:
            raise ValueError(f"a {sizes[i][0]}x{sizes[i][1]} picture does not fit an atlas {width} wide")
        best = None
        for k in range(len(skyline)):
            y = _fits(skyline, k, w, width)
            if y is not None and (best is None or (y + h, skyline[k][0]) < (best[1] + h, best[0])):
                best = (skyline[k][0], y)
        x, y = best
        skyline = _place(skyline, x, y, w, h)
        positions[i] = (x + pad, y + pad)
        used = max(used, y + h)
    height = 1
    while height < used:
        height *= 2
    return positions, height
