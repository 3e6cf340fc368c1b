#!/usr/bin/env python3
"""Makes the built page installable, offline and quick to download: renders the icons from our SVG,
writes the web app manifest and the service worker (versioned by a digest of the build's files), and
writes a .gz (and, where Debian's brotli is installed, a .br) beside every file the page fetches."""
import argparse
import gzip
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import sys

ICON_SIZES = (192, 512)
THEME = "#1d2733"
# What the page fetches on every visit: cached at install and precompressed.
PAGE_FILES = ("index.html", "siren-dash-web.js", "siren-dash-web.wasm", "siren-dash-web.data")
LAZY_FILES = ("fonts/wqy-microhei.ttc",)


def render_icons(out, svg):
    icons = []
    for size in ICON_SIZES:
        name = f"icons/icon-{size}.png"
        (out / "icons").mkdir(exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out / name), str(svg)], check=True)
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    return icons


def write_manifest(out, icons):
    manifest = {
        "name": "Siren Dash",
        "short_name": "Siren Dash",
        "description": "A top-down car chase: outrun the police, grab the coins, pass the levels.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": THEME,
        "theme_color": THEME,
        "icons": icons,
    }
    (out / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n", encoding="utf-8")


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def write_service_worker(out, template, cached):
    files = {name: digest(out / name) for name in cached}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    text = template.read_text(encoding="utf-8")
    text = text.replace("@SIREN_WEB_VERSION@", version)
    text = text.replace("@SIREN_WEB_FILES@", json.dumps(files, indent=2))
    text = text.replace("@SIREN_WEB_LAZY@", json.dumps(list(LAZY_FILES)))
    (out / "sw.js").write_text(text, encoding="utf-8")
    return version


def precompress(out, names):
    brotli = shutil.which("brotli")
    for name in names:
        path = out / name
        data = path.read_bytes()
        # mtime 0: the same build gives the same bytes.
        (out / (name + ".gz")).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
        if brotli:
            packed = out / (name + ".br")
            subprocess.run([brotli, "-f", "-q", "11", "-o", str(packed), str(path)], check=True)
            os.utime(packed)  # brotli copies its source's time; a server checks the copy is not older
        else:
            (out / (name + ".br")).unlink(missing_ok=True)
    return brotli is not None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out", type=pathlib.Path, help="the web build's folder")
    parser.add_argument("--icon", type=pathlib.Path, required=True, help="the game's SVG icon")
    parser.add_argument("--worker", type=pathlib.Path, required=True, help="the service worker's template")
    args = parser.parse_args()
    for name in PAGE_FILES + LAZY_FILES:
        if not (args.out / name).is_file():
            print(f"package_web: {args.out / name} is missing; build siren-dash-web first", file=sys.stderr)
            return 1
    icons = render_icons(args.out, args.icon)
    write_manifest(args.out, icons)
    cached = list(PAGE_FILES) + ["manifest.webmanifest"] + [icon["src"] for icon in icons]
    version = write_service_worker(args.out, args.worker, cached)
    with_brotli = precompress(args.out, cached + ["sw.js"] + list(LAZY_FILES))
    print(f"package_web: build {version}, {len(cached)} files cached, gzip{' and brotli' if with_brotli else ''} beside them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
