#!/usr/bin/env python3
"""Builds the sprite atlas from assets/: every picture of the manifest is drawn from its SVG
source at its pixel size into one atlas (one rsvg-convert run over a composed SVG), with an index
and a contact sheet.

  build_atlas.py ASSETS_DIR OUT_DIR
writes OUT_DIR/atlas.png, atlas.json and contact_sheet.png.
"""

import html
import importlib.util
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402
import skyline_pack  # noqa: E402

ATLAS_WIDTH = 2048
PAD = 2  # transparent (or, for tiles, wrapped) pixels around each picture against filtering bleed


class BuildError(Exception):
    pass


_generators = {}


def generator(assets, name):
    if name not in _generators:
        file = os.path.join(assets, "art", name + ".py")
        if not os.path.isfile(file):
            raise BuildError(f"no generator {file}")
        sys.path.insert(0, os.path.join(assets, "art"))
        found = importlib.util.spec_from_file_location("art_" + name, file)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        _generators[name] = module
    return _generators[name]


def source_svg(assets, entry):
    if entry.source.endswith(".svg"):
        file = os.path.join(assets, "svg", entry.source)
        try:
            with open(file, encoding="utf-8") as f:
                return f.read()
        except OSError as e:
            raise BuildError(f"manifest:{entry.line}: {entry.path}: cannot read {file}: {e.strerror}") from None
    name, *args = entry.source.split(":")
    module = generator(assets, name)
    try:
        return module.svg(*args)
    except Exception as e:  # a generator's own error, reported against the manifest line that called it
        raise BuildError(f"manifest:{entry.line}: {entry.path}: {entry.source} failed: {e!r}") from None


ROOT = re.compile(r"<svg\b([^>]*)>(.*)</svg>\s*$", re.S)
VIEWBOX = re.compile(r'viewBox="([^"]+)"')


def split_svg(text, where):
    """The viewBox and the inner markup of a standalone SVG document."""
    m = ROOT.search(text)
    if not m:
        raise BuildError(f"{where}: not an <svg> document")
    vb = VIEWBOX.search(m.group(1))
    if not vb:
        raise BuildError(f"{where}: the <svg> has no viewBox")
    box = [float(v) for v in vb.group(1).replace(",", " ").split()]
    if len(box) != 4 or box[2] <= 0 or box[3] <= 0:
        raise BuildError(f"{where}: bad viewBox '{vb.group(1)}'")
    return box, m.group(2)


def prefix_ids(inner, prefix):
    """Keeps ids of different pictures apart once they share one document."""
    inner = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    return re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', inner)


SHAPE = re.compile(r"<(circle|rect|ellipse|path|polygon|polyline|line)\b[^>]*>")
GROUP_OPACITY = re.compile(r'(?<![-\w])opacity="([^"]+)"')


def flatten_opacity(inner):
    """Gives single shapes fill and stroke opacity instead of group opacity. Same look for a shape
    on its own, but rsvg-convert draws group opacity through a layer as large as the atlas, which
    made the build many times slower."""
    def one(m):
        tag = m.group(0)
        if "fill-opacity" in tag or "stroke-opacity" in tag:
            return tag
        return GROUP_OPACITY.sub(r'fill-opacity="\1" stroke-opacity="\1"', tag)

    return SHAPE.sub(one, inner)


def placed_svg(entry, x, y, box, inner, prefix):
    vx, vy, vw, vh = box
    if not entry.tile:
        # the nested viewport clips, so that nothing drawn outside a picture's box reaches a neighbour
        return (f'<svg x="{x}" y="{y}" width="{entry.w}" height="{entry.h}" viewBox="{vx} {vy} {vw} {vh}" '
                f'preserveAspectRatio="none">{inner}</svg>')
    # A tile wraps into its padding so that filtering at its edges samples its own other side.
    ex, ey = PAD * vw / entry.w, PAD * vh / entry.h
    copies = "".join(f'<use href="#{prefix}tile" transform="translate({dx * vw} {dy * vh})"/>'
                     for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy)
    return (f'<svg x="{x - PAD}" y="{y - PAD}" width="{entry.w + 2 * PAD}" height="{entry.h + 2 * PAD}" '
            f'viewBox="{vx - ex} {vy - ey} {vw + 2 * ex} {vh + 2 * ey}" preserveAspectRatio="none">'
            f'<g id="{prefix}tile">{inner}</g>{copies}</svg>')


def compose_atlas(assets, sprites):
    positions, height = skyline_pack.pack([(e.w, e.h) for e in sprites], ATLAS_WIDTH, PAD)
    parts = []
    for i, (entry, (x, y)) in enumerate(zip(sprites, positions)):
        box, inner = split_svg(source_svg(assets, entry), f"manifest:{entry.line}: {entry.path}")
        prefix = f"s{i}_"
        parts.append(placed_svg(entry, x, y, box, flatten_opacity(prefix_ids(inner, prefix)), prefix))
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{ATLAS_WIDTH}" height="{height}" viewBox="0 0 {ATLAS_WIDTH} {height}">' + "".join(parts) + "</svg>")
    index = {
        "size": [ATLAS_WIDTH, height],
        "sprites": {e.path: {"x": x, "y": y, "w": e.w, "h": e.h, "px": e.px, "py": e.py}
                    for e, (x, y) in zip(sprites, positions)},
    }
    return doc, index


CELL_W, CELL_H, PICTURE, COLUMNS = 224, 196, 150, 10


def compose_contact_sheet(index):
    names = list(index["sprites"])
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    width, height = CELL_W * COLUMNS, CELL_H * rows + 40
    aw, ah = index["size"]
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
        '<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<rect width="16" height="16" fill="#8a8f99"/><rect width="8" height="8" fill="#9da2ab"/>'
        '<rect x="8" y="8" width="8" height="8" fill="#9da2ab"/></pattern></defs>',
        f'<rect width="{width}" height="{height}" fill="#2b2f3a"/>',
        f'<text x="12" y="27" font-family="DejaVu Sans" font-size="18" font-weight="bold" fill="#ffffff">'
        f'Siren Dash atlas: {len(names)} pictures, {aw}x{ah}</text>',
    ]
    for i, name in enumerate(names):
        s = index["sprites"][name]
        cx, cy = (i % COLUMNS) * CELL_W, 40 + (i // COLUMNS) * CELL_H
        scale = min(PICTURE / s["w"], PICTURE / s["h"], 2.0)
        w, h = s["w"] * scale, s["h"] * scale
        x, y = cx + (CELL_W - w) / 2, cy + 6 + (PICTURE - h) / 2
        folder, _, leaf = name.rpartition("/")
        parts.append(
            f'<rect x="{cx + 4}" y="{cy + 4}" width="{CELL_W - 8}" height="{CELL_H - 8}" rx="6" fill="url(#checker)"/>'
            f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{s["x"]} {s["y"]} {s["w"]} {s["h"]}" '
            f'preserveAspectRatio="none"><image href="atlas.png" width="{aw}" height="{ah}"/></svg>'
            f'<rect x="{cx + 4}" y="{cy + PICTURE + 12}" width="{CELL_W - 8}" height="{CELL_H - PICTURE - 16}" '
            f'fill="#1d2029" opacity="0.85"/>'
            f'<text x="{cx + CELL_W / 2}" y="{cy + PICTURE + 24}" text-anchor="middle" font-family="DejaVu Sans" '
            f'font-size="10" fill="#b8bfcc">{html.escape(folder)}/</text>'
            f'<text x="{cx + CELL_W / 2}" y="{cy + PICTURE + 37}" text-anchor="middle" font-family="DejaVu Sans" '
            f'font-size="12" font-weight="bold" fill="#ffffff">{html.escape(leaf)}</text>')
    parts.append("</svg>")
    return "".join(parts)


def render(svg_file, png_file):
    try:
        done = subprocess.run(["rsvg-convert", "--format=png", "-o", png_file, svg_file],
                              capture_output=True, text=True)
    except FileNotFoundError:
        raise BuildError("rsvg-convert not found (Debian package librsvg2-bin)") from None
    if done.returncode != 0:
        raise BuildError(f"rsvg-convert {svg_file} failed: {done.stderr.strip()}")


def write(file, text):
    tmp = file + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, file)


def build(assets, out):
    started = time.monotonic()
    entries = manifest.load(os.path.join(assets, "manifest"))
    sprites = [e for e in entries if e.kind == "sprite"]
    os.makedirs(out, exist_ok=True)
    doc, index = compose_atlas(assets, sprites)
    write(os.path.join(out, "atlas.svg"), doc)
    # The image is written before its index so that an index never names a missing image.
    render(os.path.join(out, "atlas.svg"), os.path.join(out, "atlas.png"))
    write(os.path.join(out, "atlas.json"), json.dumps(index, indent=1))
    write(os.path.join(out, "contact_sheet.svg"), compose_contact_sheet(index))
    render(os.path.join(out, "contact_sheet.svg"), os.path.join(out, "contact_sheet.png"))
    w, h = index["size"]
    print(f"asset_builder: {len(sprites)} pictures in a {w}x{h} atlas in {time.monotonic() - started:.2f} s")


def main(argv):
    if len(argv) != 3:
        print("usage: build_atlas.py ASSETS_DIR OUT_DIR", file=sys.stderr)
        return 2
    try:
        build(argv[1], argv[2])
    except (BuildError, manifest.ManifestError) as e:
        print(f"asset_builder: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
