"""Reads assets/manifest: the one list of every picture and sound the game can ask for.

Each line is `KIND PATH SIZE SOURCE [FLAGS...]`; `#` starts a comment.
  sprite Sprite/BG/BG1 512x512 ground:1 tile pivot=0.5,0.5
  audio  Sound/PassLevel - sound/pass_level.json
SOURCE of a sprite is an SVG file under assets/svg/ (`ui/panel.svg`) or a generator under
assets/art/ called with arguments (`car:3` calls art/car.py svg("3")).
"""

import dataclasses


@dataclasses.dataclass
class Entry:
    kind: str
    path: str
    w: int
    h: int
    source: str
    tile: bool = False
    px: float = 0.5
    py: float = 0.5
    line: int = 0


class ManifestError(Exception):
    pass


def parse(text, name="manifest"):
    entries = []
    seen = set()
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        where = f"{name}:{number}"
        if len(fields) < 4:
            raise ManifestError(f"{where}: expected KIND PATH SIZE SOURCE, got '{raw.strip()}'")
        kind, path, size, source = fields[:4]
        if kind not in ("sprite", "audio"):
            raise ManifestError(f"{where}: unknown kind '{kind}' (sprite or audio)")
        if path in seen:
            raise ManifestError(f"{where}: '{path}' is listed twice")
        seen.add(path)
        entry = Entry(kind, path, 0, 0, source, line=number)
        if kind == "sprite":
            try:
                w, h = (int(v) for v in size.split("x"))
            except ValueError:
                raise ManifestError(f"{where}: size '{size}' is not WxH") from None
            if not (0 < w <= 2048 and 0 < h <= 2048):
                raise ManifestError(f"{where}: size '{size}' out of range 1..2048")
            entry.w, entry.h = w, h
        for flag in fields[4:]:
            if flag == "tile":
                entry.tile = True
            elif flag.startswith("pivot="):
                try:
                    entry.px, entry.py = (float(v) for v in flag[6:].split(","))
                except ValueError:
                    raise ManifestError(f"{where}: pivot '{flag}' is not pivot=X,Y") from None
            else:
                raise ManifestError(f"{where}: unknown flag '{flag}'")
        entries.append(entry)
    return entries


def load(file):
    with open(file, encoding="utf-8") as f:
        return parse(f.read(), file)
