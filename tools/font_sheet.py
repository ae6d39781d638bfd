#!/usr/bin/env python3
"""Draws the game's font as a sheet, to compare two versions side by side.

Usage: font_sheet.py OUT.png FONT.txt [FONT.txt ...]

Each FONT.txt is a font source in the format of art/font.txt (for an older one:
`git show REV:art/font.txt > old.txt`). For each font, a column shows the
capitals, the digits, the lower case and a few of the game's labels, first as the
game draws them at 1:1, then a few captions in their frames as the buttons draw them
(the glyphs' top row on the frame's top line, the caption 3 pixels right of the
frame's left line, the frame 8 high), then the labels at 2:1; the columns stand side
by side, white on black, and the whole sheet is enlarged 4 times (ImageMagick's
`convert` writes the PNG).
"""

import subprocess
import sys

CELL_W, CELL_H = 5, 7
LINES = ["ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "0123456789", "abcdefghijklm", "nopqrstuvwxyz",
         "MAIN MENU  EMPLOYEES", "MENU PRICES  QUIT", "You Need burgers", "ORDER # 0  3.95",
         "BANK ACCOUNT  LINE 4", "Todays Income: 19.75", "Time  many  $20"]
CAPTIONS = [["MAIN MENU", "TOTAL", "DAY"], ["burgers", "pickles", "QUIT"]]
FRAME_H = 8
MARGIN = 4
ENLARGE = "400%"


def read_font(path):
    """The glyphs of a font source: character -> 7 rows of 5 '.'/'#' pixels."""
    glyphs = {}
    lines = open(path, encoding="ascii").read().split("\n")
    for i, line in enumerate(lines):
        if not line.startswith("glyph "):
            continue
        name = line[len("glyph "):].strip()
        code = ord(name[1]) if name.startswith("'") else int(name)
        glyphs[chr(code)] = lines[i + 1:i + 1 + CELL_H]
    return glyphs


def draw_text(canvas, glyphs, text, x, y, size):
    scale = size + 1
    for n, ch in enumerate(text):
        rows = glyphs.get(ch, ["." * CELL_W] * CELL_H)
        for r, row in enumerate(rows):
            for c, pixel in enumerate(row):
                if pixel == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            canvas[y + r * scale + dy][x + (n * CELL_W + c) * scale + dx] = 1


def draw_frame(canvas, x, y, w, h):
    for i in range(w + 1):
        canvas[y][x + i] = canvas[y + h][x + i] = 1
    for i in range(h + 1):
        canvas[y + i][x] = canvas[y + i][x + w] = 1


def draw_captions(canvas, glyphs, captions, x, y):
    for caption in captions:
        w = len(caption) * CELL_W + 5
        draw_frame(canvas, x, y, w, FRAME_H)
        draw_text(canvas, glyphs, caption, x + 3, y, 0)
        x += w + 3


def column_size():
    width = max(len(line) for line in LINES) * CELL_W * 2
    height = (len(LINES) * (CELL_H + 1) + MARGIN + len(CAPTIONS) * (FRAME_H + 3) + MARGIN +
              len(LINES) * (2 * CELL_H + 2))
    return width, height


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, fonts = sys.argv[1], [read_font(path) for path in sys.argv[2:]]
    col_w, col_h = column_size()
    width = MARGIN + len(fonts) * (col_w + MARGIN)
    height = 2 * MARGIN + col_h
    canvas = [[0] * width for _ in range(height)]
    for f, glyphs in enumerate(fonts):
        x = MARGIN + f * (col_w + MARGIN)
        y = MARGIN
        for line in LINES:
            draw_text(canvas, glyphs, line, x, y, 0)
            y += CELL_H + 1
        y += MARGIN
        for captions in CAPTIONS:
            draw_captions(canvas, glyphs, captions, x, y)
            y += FRAME_H + 3
        y += MARGIN
        for line in LINES:
            draw_text(canvas, glyphs, line, x, y, 1)
            y += 2 * CELL_H + 2
    pbm = "P1\n%d %d\n" % (width, height) + "\n".join(
        " ".join("1" if v else "0" for v in row) for row in canvas) + "\n"
    subprocess.run(["convert", "pbm:-", "-negate", "-scale", ENLARGE, out],
                   input=pbm.encode("ascii"), check=True)


if __name__ == "__main__":
    main()
