#!/usr/bin/env python3
"""Reports the committed main levels of every language: letters and grid words per level by
level range, the most repeated grid words and how soon grid words come back.

Usage: tools/levelgen/report.py WGPACK [RESOURCES_DIR]   (prints a Markdown table)
"""
import collections
import subprocess
import sys

LANGS = ["en", "de", "fr", "it", "es", "nl", "da", "pt", "pl", "se", "hu", "cs", "no", "fi",
         "jp", "ru", "th"]
RANGES = [(1, 10), (11, 50), (51, 200), (201, 500), (501, None)]


def text_of(wgpack, path):
    return subprocess.run([wgpack, "--cat", path], check=True, capture_output=True).stdout.decode()


def levels_of(wgpack, res, lang):
    """(letters, grid words) per level, in level order."""
    if lang == "en":
        rows = text_of(wgpack, f"{res}/English/en_levelword.bytes").split()
        return [(r.split("-")[0], r.split("-")[1].split(";")) for r in rows if r]
    rows = text_of(wgpack, f"{res}/Level/{lang}_wordlevels.bytes").splitlines()
    return [(r.split("-")[0], r.split("-")[1].split(";")) for r in rows if r]


def main():
    wgpack = sys.argv[1]
    res = sys.argv[2] if len(sys.argv) > 2 else "resources"
    head = " | ".join(f"{a}-{b}" if b else f"{a}+" for a, b in RANGES)
    print(f"| lang | {head} | top word (levels) | returns < 20 levels |")
    print("|---|" + "---|" * len(RANGES) + "---|---|")
    for lang in LANGS:
        lv = levels_of(wgpack, res, lang)
        cells = []
        for a, b in RANGES:
            part = lv[a - 1:b]
            if not part:
                cells.append("-")
                continue
            letters = sum(len(l) for l, _ in part) / len(part)
            words = sum(len(g) for _, g in part) / len(part)
            cells.append(f"{letters:.2f} / {words:.2f}")
        count = collections.Counter(w for _, g in lv for w in g)
        word, n = count.most_common(1)[0]
        last, early = {}, 0
        for i, (_, g) in enumerate(lv):
            for w in g:
                if w in last and i - last[w] < 20:
                    early += 1
                last[w] = i
        print(f"| {lang} | " + " | ".join(cells) +
              f" | {word} {n} ({100.0 * n / len(lv):.1f} %) | {early} |")


if __name__ == "__main__":
    main()
