#!/usr/bin/env python3
"""Makes the built page installable, offline and quick to download: renders the icons from our SVG,
writes the web app manifest and the service worker (versioned by a digest of the build's files), and
writes a .gz (and, where Debian's brotli is installed, a .br) beside every file the page fetches.
With --leaderboard URL it also sets the world leaderboard the page plays against (--leaderboard ""
sets none); without it the page keeps the one it has."""
import argparse
import gzip
import hashlib
import html
import json
import os
import pathlib
import re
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


# The deployer's choice, in the page itself: a link cannot change it, so no link can send a player's
# token to a server of its own. The page hands it to the game as --leaderboard.
LEADERBOARD_META = re.compile(r'<meta name="siren-dash-leaderboard" content="([^"]*)">')
# A server's address as the game takes one: a scheme, a host and port, a plain path; no user or
# password (URLs are logged), no query, no fragment.
LEADERBOARD_URL = re.compile(r"https?://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?(/[A-Za-z0-9._~/-]*)?")


def page_leaderboard(out):
    found = LEADERBOARD_META.search((out / "index.html").read_text(encoding="utf-8"))
    return html.unescape(found.group(1)) if found else ""


def set_leaderboard(out, url):
    page = out / "index.html"
    text = page.read_text(encoding="utf-8")
    if not LEADERBOARD_META.search(text):
        raise ValueError(f"{page} has no leaderboard setting to fill in")
    meta = f'<meta name="siren-dash-leaderboard" content="{html.escape(url, quote=True)}">'
    changed = LEADERBOARD_META.sub(lambda _: meta, text, count=1)
    if changed != text:
        page.write_text(changed, encoding="utf-8")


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
    parser.add_argument("--leaderboard", metavar="URL",
                        help='the leaderboard server the page plays against, e.g. https://board.example.com ("" for none)')
    args = parser.parse_args()
    for name in PAGE_FILES + LAZY_FILES:
        if not (args.out / name).is_file():
            print(f"package_web: {args.out / name} is missing; build siren-dash-web first", file=sys.stderr)
            return 1
    if args.leaderboard is not None:
        if args.leaderboard and not LEADERBOARD_URL.fullmatch(args.leaderboard):
            # Not the value: a mistyped address may hold a password.
            print("package_web: --leaderboard wants a server's http:// or https:// address (a host, a port, a plain "
                  "path; no user, query or fragment); the page is left as it was", file=sys.stderr)
            return 2
        try:
            set_leaderboard(args.out, args.leaderboard)
        except ValueError as e:
            print(f"package_web: {e}", file=sys.stderr)
            return 1
    icons = render_icons(args.out, args.icon)
    write_manifest(args.out, icons)
    cached = list(PAGE_FILES) + ["manifest.webmanifest"] + [icon["src"] for icon in icons]
    version = write_service_worker(args.out, args.worker, cached)
    with_brotli = precompress(args.out, cached + ["sw.js"] + list(LAZY_FILES))
    board = page_leaderboard(args.out)
    print(f"package_web: build {version}, {len(cached)} files cached, gzip{' and brotli' if with_brotli else ''} beside them; "
          f"leaderboard {board or 'none (offline)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
