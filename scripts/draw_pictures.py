#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the lesson "Бройни системи".

    /usr/bin/python3 scripts/draw_pictures.py

writes lesson_content/Zorna_Gra/Grafika_G.<p>.jpg (p = 1..7, 10..15) and
Grafika_W.2.jpg. Needs Debian's python3-pil and fonts-dejavu-core. The output
depends only on this file, Pillow and the fonts, so a rerun on the same
machine gives the same bytes.

Who shows which picture:
  1  term "Блез Паскал"           10  term "кипу"
  2  term "Чарлз Бабидж", task 13 11  term "йероглиф"
  3  term "логически операции"    12  term "Готфрид Лайбниц"
  4  term "Джон фон Нойман"       13  plan row 1 "Исторически сведения"
  5  term "Джордж Бул"            14  term "Ада Лъвлейс"
  6  term "тип на променливи"     15  term "Мухаммад ал-Хорезми"
  7  term "циклични процеси"      W2  the authors' page "Спонсор"

Every picture is drawn at twice its layout size (a projector shows the
viewer's natural size), except picture 13, whose size the lesson window's
viewer is laid out for: 185 x 305 pixels. Shapes are drawn four times larger
still and scaled down, which smooths their edges; text is drawn afterwards at
the final size, where the font's hinting keeps small Cyrillic letters sharp.
"""

import math
import os
import random
import re

from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lesson_content', 'Zorna_Gra')
FONT_DIR = '/usr/share/fonts/truetype/dejavu'
FONTS = {
    'sans': 'DejaVuSans.ttf',
    'bold': 'DejaVuSans-Bold.ttf',
    'cond': 'DejaVuSansCondensed.ttf',
    'condbold': 'DejaVuSansCondensed-Bold.ttf',
    'serif': 'DejaVuSerif.ttf',
    'serifbold': 'DejaVuSerif-Bold.ttf',
    'serifitalic': 'DejaVuSerif-Italic.ttf',
    'mono': 'DejaVuSansMono.ttf',
    'monobold': 'DejaVuSansMono-Bold.ttf',
}
SS = 4  # supersampling factor of the shapes
SCALE = 2  # final pixels per layout pixel
GLOSSARY_SIZE = (280, 220)
MIN_LABEL = 14  # pixels, the height of the smallest label of picture 13  # a little larger than the tasks window's box, same proportions

INK = (40, 34, 30)
PARCHMENT = (246, 238, 216)
BRASS = (196, 156, 72)
BRASS_DARK = (128, 96, 40)
STEEL = (170, 176, 184)
STEEL_DARK = (92, 98, 108)


def font(kind, size):
    return ImageFont.truetype(os.path.join(FONT_DIR, FONTS[kind]), size)


class Canvas:
    """Coordinates are in layout pixels; the picture is `scale` times larger,
    and its shapes go to a canvas SS times larger again."""

    def __init__(self, w, h, bg, scale=SCALE):
        self.w, self.h, self.scale = w, h, scale
        self.big = Image.new('RGB', (w * scale * SS, h * scale * SS), bg)
        self.d = ImageDraw.Draw(self.big)
        self.texts = []

    def _s(self, v):
        return round(v * self.scale * SS)

    def _pts(self, pts):
        return [(self._s(x), self._s(y)) for x, y in pts]

    def _box(self, b):
        return [self._s(v) for v in b]

    def rect(self, b, fill=None, outline=None, width=1, radius=0):
        w = self._s(width) if outline else 0
        if radius:
            self.d.rounded_rectangle(self._box(b), radius=self._s(radius), fill=fill, outline=outline, width=w)
        else:
            self.d.rectangle(self._box(b), fill=fill, outline=outline, width=w)

    def ellipse(self, b, fill=None, outline=None, width=1):
        self.d.ellipse(self._box(b), fill=fill, outline=outline, width=self._s(width) if outline else 0)

    def circle(self, cx, cy, r, **kw):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), **kw)

    def line(self, pts, fill, width=1):
        self.d.line(self._pts(pts), fill=fill, width=self._s(width), joint='curve')

    def polygon(self, pts, fill=None, outline=None, width=1):
        self.d.polygon(self._pts(pts), fill=fill)
        if outline:
            self.line(list(pts) + [pts[0]], outline, width)

    def arc(self, b, start, end, fill, width=1):
        self.d.arc(self._box(b), start, end, fill=fill, width=self._s(width))

    def arrow(self, pts, fill, width=1.3, head=5):
        (x0, y0), (x1, y1) = pts[-2], pts[-1]
        a = math.atan2(y1 - y0, x1 - x0)
        back = (x1 - head * 0.8 * math.cos(a), y1 - head * 0.8 * math.sin(a))
        self.line(list(pts[:-1]) + [back], fill, width)
        left = (x1 - head * math.cos(a - 0.45), y1 - head * math.sin(a - 0.45))
        right = (x1 - head * math.cos(a + 0.45), y1 - head * math.sin(a + 0.45))
        self.polygon([(x1, y1), left, right], fill=fill)

    def vgradient(self, b, top, bottom):
        x0, y0, x1, y1 = self._box(b)
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
            self.d.line([(x0, y), (x1 - 1, y)], fill=c)

    def text(self, xy, s, size, fill=INK, kind='sans', anchor='la'):
        self.texts.append((xy, s, size, fill, kind, anchor))

    def fit_text(self, xy, s, size, max_width, fill=INK, kind='sans', anchor='la'):
        """Text that shrinks until it is no wider than max_width."""
        while size > 7 and font(kind, size).getlength(s) > max_width:
            size -= 1
        self.text(xy, s, size, fill, kind, anchor)

    def save(self, name):
        k = self.scale
        im = self.big.resize((self.w * k, self.h * k), Image.LANCZOS)
        d = ImageDraw.Draw(im)
        for (x, y), s, size, fill, kind, anchor in self.texts:
            d.text((x * k, y * k), s, font=font(kind, round(size * k)), fill=fill, anchor=anchor)
        im.save(os.path.join(OUT, name), 'JPEG', quality=85, optimize=True)


def indexed(c, x, y, s, size, fill=INK, kind='serif', align='l'):
    """Text whose "_<digits>" parts are set as subscripts; y is the baseline.
    The subscript glyphs of the fonts are too small to read at these sizes."""
    parts = re.split(r'_(\d+)', s)
    small = max(7, round(size * 0.75))
    runs = [(part, i % 2 == 1) for i, part in enumerate(parts) if part]
    width = sum(font(kind, small if sub else size).getlength(t) for t, sub in runs)
    if align == 'm':
        x -= width / 2
    for t, sub in runs:
        c.text((x, y + (size * 0.28 if sub else 0)), t, small if sub else size, fill, kind, 'ls')
        x += font(kind, small if sub else size).getlength(t)


def frame(c, colour=(150, 130, 100)):
    c.rect((0.5, 0.5, c.w - 0.5, c.h - 0.5), outline=colour, width=1)


def title(c, s, y=5, size=14, fill=INK):
    c.fit_text((c.w / 2, y), s, size, c.w - 10, fill=fill, kind='bold', anchor='ma')


def caption(c, s, y, size=10, fill=INK, kind='sans'):
    c.fit_text((c.w / 2, y), s, size, c.w - 10, fill=fill, kind=kind, anchor='ma')


def gear(c, cx, cy, r, teeth, fill, dark, hole=True):
    """A toothed wheel seen face on."""
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if i % 4 in (1, 2) else r * 0.86
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=fill, outline=dark, width=0.8)
    c.circle(cx, cy, r * 0.62, outline=dark, width=0.8)
    if hole:
        c.circle(cx, cy, r * 0.16, fill=dark)


# --- 1: Blaise Pascal's adding machine -------------------------------------

def pascal():
    c = Canvas(*GLOSSARY_SIZE, PARCHMENT)
    title(c, 'Блез Паскал')
    # the box: a lid seen from above with a darker front edge
    c.rect((14, 44, 266, 176), fill=(120, 78, 44), radius=6)
    c.rect((14, 44, 266, 166), fill=BRASS, outline=BRASS_DARK, width=1.2, radius=6)
    c.rect((22, 52, 258, 80), fill=(232, 214, 160), outline=BRASS_DARK, width=0.8, radius=3)
    digits = '01642'
    for i in range(5):
        cx = 45 + i * 47.5
        # result window with its digit
        c.rect((cx - 9, 56, cx + 9, 76), fill=(252, 248, 236), outline=BRASS_DARK, width=0.8)
        c.text((cx, 66), digits[i], 15, fill=INK, kind='serifbold', anchor='mm')
        # the dial: ten spokes with holes for the stylus, and the stop
        c.circle(cx, 122, 21, fill=(170, 128, 56), outline=BRASS_DARK, width=1)
        for k in range(10):
            a = 2 * math.pi * k / 10 - math.pi / 2
            c.line([(cx, 122), (cx + 18 * math.cos(a), 122 + 18 * math.sin(a))], BRASS_DARK, 1.4)
            hx, hy = cx + 13 * math.cos(a + math.pi / 10), 122 + 13 * math.sin(a + math.pi / 10)
            c.circle(hx, hy, 2.2, fill=(90, 60, 30))
        c.circle(cx, 122, 5, fill=BRASS, outline=BRASS_DARK, width=0.8)
        c.line([(cx + 17, 142), (cx + 21, 150)], INK, 1.6)
    caption(c, 'суматорът „паскалина“, 1642 г.', 188, 12)
    caption(c, 'събира с пренос от колело на колело', 204, 10, fill=(90, 70, 50))
    frame(c)
    c.save('Grafika_G.1.jpg')


# --- 2: Charles Babbage's difference engine --------------------------------

def figure_wheel(c, x0, y, w, digit):
    """One figure wheel of a column, seen from the front: a metal band with
    gear teeth at its edges and the digit it holds."""
    c.rect((x0, y, x0 + w, y + 18), fill=STEEL, outline=STEEL_DARK, width=0.8, radius=4)
    c.rect((x0 + 3, y + 2, x0 + w - 3, y + 6), fill=(214, 218, 224), radius=2)
    for k in range(6):
        tx = x0 + 2 + k * (w - 4) / 5
        c.rect((tx - 1.2, y - 1.5, tx + 1.2, y + 0.5), fill=STEEL_DARK)
        c.rect((tx - 1.2, y + 17.5, tx + 1.2, y + 19.5), fill=STEEL_DARK)
    c.rect((x0 + w / 2 - 7, y + 3, x0 + w / 2 + 7, y + 16), fill=(250, 250, 244), outline=STEEL_DARK, width=0.6)
    c.text((x0 + w / 2, y + 9.5), digit, 12, fill=INK, kind='monobold', anchor='mm')


def babbage():
    c = Canvas(*GLOSSARY_SIZE, (236, 234, 228))
    title(c, 'Чарлз Бабидж')
    # the frame: two plates held by pillars
    c.rect((18, 28, 222, 36), fill=BRASS, outline=BRASS_DARK, width=0.8)
    c.rect((18, 160, 222, 168), fill=BRASS, outline=BRASS_DARK, width=0.8)
    for x in (22, 214):
        c.rect((x, 36, x + 5, 160), fill=BRASS_DARK)
    # three columns: a square, its first and its second difference (25, 11, 2)
    for col, number in enumerate(('0025', '0011', '0002')):
        x0 = 40 + col * 62
        c.rect((x0 + 20, 36, x0 + 24, 160), fill=STEEL_DARK)
        for row, digit in enumerate(number):
            figure_wheel(c, x0, 44 + row * 29, 44, digit)
    # the crank that turns the engine
    gear(c, 250, 96, 22, 12, (206, 170, 90), BRASS_DARK)
    c.line([(250, 96), (262, 128)], INK, 2.2)
    c.circle(262, 128, 3.5, fill=(110, 70, 40))
    caption(c, 'диференчна машина, 1822 г.', 178, 12, kind='bold')
    caption(c, 'всяко колело пази една цифра от 0 до 9', 198, 10, fill=(70, 70, 80))
    frame(c)
    c.save('Grafika_G.2.jpg')


# --- 3: the logical operations --------------------------------------------

def logic_table():
    c = Canvas(*GLOSSARY_SIZE, (240, 244, 250))
    title(c, 'логически операции')
    heads = [('A', ''), ('B', ''), ('A и B', '&&'), ('A или B', '||'), ('не A', '!')]
    widths = [34, 34, 66, 70, 56]
    x0, y0, hh, rh = 10, 28, 32, 26
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    c.rect((x0, y0, xs[-1], y0 + hh), fill=(58, 84, 140))
    for i, (h, op) in enumerate(heads):
        cx = (xs[i] + xs[i + 1]) / 2
        if op:
            c.text((cx, y0 + 10), h, 11, fill=(255, 255, 255), kind='bold', anchor='mm')
            c.text((cx, y0 + 24), op, 11, fill=(255, 230, 150), kind='monobold', anchor='mm')
        else:
            c.text((cx, y0 + hh / 2), h, 12, fill=(255, 255, 255), kind='bold', anchor='mm')
    rows = [(a, b, a & b, a | b, 1 - a) for a in (0, 1) for b in (0, 1)]
    for r, vals in enumerate(rows):
        y = y0 + hh + r * rh
        for i, v in enumerate(vals):
            fill = (255, 255, 255) if i < 2 else ((196, 236, 196) if v else (246, 206, 200))
            c.rect((xs[i], y, xs[i + 1], y + rh), fill=fill, outline=(120, 130, 150), width=0.6)
            c.text(((xs[i] + xs[i + 1]) / 2, y + rh / 2), str(v), 13, kind='monobold', anchor='mm')
    c.rect((x0, y0, xs[-1], y0 + hh + 4 * rh), outline=(58, 84, 140), width=1.2)
    c.text((14, 172), '1 — истина (true)', 11, fill=(30, 110, 30))
    c.text((14, 189), '0 — лъжа (false)', 11, fill=(160, 40, 30))
    c.text((150, 172), 'тип bool', 11, kind='bold')
    c.text((150, 189), 'в езика C++', 11)
    frame(c)
    c.save('Grafika_G.3.jpg')


# --- 4: John von Neumann's computer architecture --------------------------

def von_neumann():
    c = Canvas(*GLOSSARY_SIZE, (242, 246, 242))
    title(c, 'Джон фон Нойман')
    blue, green, dark = (206, 222, 244), (214, 238, 210), (60, 70, 90)
    c.rect((88, 28, 192, 58), fill=(250, 232, 200), outline=dark, width=1, radius=4)
    c.text((140, 43), 'Памет', 13, kind='bold', anchor='mm')
    c.rect((70, 84, 210, 152), fill=blue, outline=dark, width=1, radius=5)
    c.text((140, 94), 'Процесор', 12, kind='bold', anchor='mm')
    c.rect((80, 106, 136, 142), fill=(255, 255, 255), outline=dark, width=0.8, radius=3)
    c.text((108, 124), 'УУ', 12, kind='bold', anchor='mm')
    c.rect((144, 106, 200, 142), fill=(255, 255, 255), outline=dark, width=0.8, radius=3)
    c.text((172, 124), 'АЛУ', 12, kind='bold', anchor='mm')
    c.rect((8, 102, 54, 134), fill=green, outline=dark, width=1, radius=4)
    c.text((31, 118), 'Вход', 11, kind='bold', anchor='mm')
    c.rect((226, 102, 272, 134), fill=green, outline=dark, width=1, radius=4)
    c.text((249, 118), 'Изход', 11, kind='bold', anchor='mm')
    c.arrow([(54, 118), (69, 118)], dark)
    c.arrow([(211, 118), (225, 118)], dark)
    c.arrow([(124, 59), (124, 83)], dark)
    c.arrow([(156, 83), (156, 59)], dark)
    c.text((200, 66), 'команди', 9, fill=(70, 70, 70), anchor='mm')
    c.text((200, 77), 'и данни', 9, fill=(70, 70, 70), anchor='mm')
    caption(c, 'програмата и данните са в паметта', 160, 10, kind='bold')
    c.text((10, 180), 'УУ — управляващо устройство', 10)
    c.text((10, 195), 'АЛУ — аритметично-логическо устройство', 10)
    frame(c)
    c.save('Grafika_G.4.jpg')


# --- 5: George Boole's algebra of logic ------------------------------------

def venn(c, cx, cy, mode, label, formula):
    r, dx = 20, 11
    box = (cx - dx - r - 6, cy - r - 8, cx + dx + r + 6, cy + r + 8)
    c.rect(box, fill=(255, 255, 255), outline=(120, 110, 90), width=0.8)
    shade = (250, 196, 90)
    if mode == 'or':
        c.circle(cx - dx, cy, r, fill=shade)
        c.circle(cx + dx, cy, r, fill=shade)
    else:
        # the common part of the two circles, filled row by row
        for k in range(SS * 2 * r + 1):
            y = cy - r + k / SS
            half = math.sqrt(max(0.0, r * r - (y - cy) ** 2))
            left, right = cx + dx - half, cx - dx + half
            if right > left:
                c.line([(left, y), (right, y)], shade, 1 / SS + 0.05)
    c.circle(cx - dx, cy, r, outline=INK, width=1)
    c.circle(cx + dx, cy, r, outline=INK, width=1)
    c.text((cx - dx - 8, cy), 'x', 11, kind='serifitalic', anchor='mm')
    c.text((cx + dx + 8, cy), 'y', 11, kind='serifitalic', anchor='mm')
    c.text((cx, box[3] + 4), formula, 12, kind='serif', anchor='ma')
    c.text((cx, box[3] + 20), label, 10, kind='bold', anchor='ma')


def boole():
    c = Canvas(*GLOSSARY_SIZE, PARCHMENT)
    title(c, 'Джордж Бул')
    caption(c, 'алгебра на логиката', 22, 11, fill=(100, 70, 40), kind='serifitalic')
    venn(c, 70, 78, 'and', 'И', 'x · y')
    venn(c, 210, 78, 'or', 'ИЛИ', 'x + y')
    c.line([(14, 150), (266, 150)], (160, 140, 110), 0.8)
    laws = ['x · 1 = x', 'x + 0 = x', 'x · x = x', 'x · 0 = 0']
    for i, s in enumerate(laws):
        c.text((76 + (i % 2) * 130, 158 + (i // 2) * 18), s, 13, kind='serif', anchor='ma')
    caption(c, 'стойности: 1 — истина, 0 — лъжа', 200, 10, fill=(90, 70, 50))
    frame(c)
    c.save('Grafika_G.5.jpg')


# --- 6: variable types and their sizes ------------------------------------

def variable_types():
    c = Canvas(*GLOSSARY_SIZE, (244, 244, 236))
    title(c, 'тип на променливи')
    caption(c, 'колко байта памет заема една променлива', 24, 10, fill=(90, 90, 90))
    rows = [('bool', 1, (250, 214, 120)), ('char', 1, (246, 178, 128)), ('short', 2, (200, 226, 150)),
            ('int', 4, (150, 206, 234)), ('double', 8, (200, 176, 232))]
    cell = 16
    for i, (name, size, colour) in enumerate(rows):
        y = 46 + i * 27
        c.text((12, y + 9), name, 12, kind='monobold', anchor='lm')
        for k in range(size):
            x = 66 + k * cell
            c.rect((x, y, x + cell, y + 18), fill=colour, outline=(90, 90, 90), width=0.8)
        word = 'байт' if size == 1 else 'байта'
        c.text((66 + size * cell + 8, y + 9), f'{size} {word}', 11, anchor='lm')
    c.text((12, 186), '1 байт = 8 бита', 11, kind='bold')
    c.text((12, 202), 'типичните размери в C++', 10, fill=(90, 90, 90))
    # one byte drawn as its eight bits
    for k in range(8):
        x = 150 + k * 15
        c.rect((x, 180, x + 15, 196), fill=(255, 255, 255), outline=(90, 90, 90), width=0.6)
        c.text((x + 7.5, 188), '01101001'[k], 10, kind='mono', anchor='mm')
    frame(c)
    c.save('Grafika_G.6.jpg')


# --- 7: loops --------------------------------------------------------------

def loops():
    c = Canvas(*GLOSSARY_SIZE, (244, 248, 252))
    title(c, 'циклични процеси')
    dark, box = (50, 60, 80), (214, 230, 248)
    cx = 136
    c.rect((cx - 40, 26, cx + 40, 44), fill=box, outline=dark, width=1)
    c.text((cx, 35), 'i = 1', 11, kind='mono', anchor='mm')
    c.arrow([(cx, 44), (cx, 54)], dark)
    c.polygon([(cx, 54), (cx + 46, 74), (cx, 94), (cx - 46, 74)], fill=(252, 236, 196), outline=dark, width=1)
    c.text((cx, 74), 'i ≤ n ?', 11, kind='mono', anchor='mm')
    c.arrow([(cx, 94), (cx, 106)], dark)
    c.text((cx + 5, 99), 'да', 10, kind='bold', fill=(30, 110, 30), anchor='lm')
    c.rect((cx - 54, 106, cx + 54, 126), fill=(220, 242, 214), outline=dark, width=1)
    c.text((cx, 116), 'тяло на цикъла', 11, anchor='mm')
    c.arrow([(cx, 126), (cx, 136)], dark)
    c.rect((cx - 40, 136, cx + 40, 154), fill=box, outline=dark, width=1)
    c.text((cx, 145), 'i = i + 1', 11, kind='mono', anchor='mm')
    # back to the condition
    c.arrow([(cx, 154), (cx, 164), (cx - 80, 164), (cx - 80, 49), (cx - 1, 49)], (200, 90, 40), 1.4)
    c.text((cx - 84, 106), 'повтаря', 9, fill=(200, 90, 40), anchor='rm')
    # out of the loop
    c.line([(cx + 46, 74), (cx + 106, 74)], dark, 1.3)
    c.arrow([(cx + 106, 74), (cx + 106, 108)], dark)
    c.text((cx + 66, 68), 'не', 10, kind='bold', fill=(160, 40, 30), anchor='mm')
    c.ellipse((cx + 78, 108, cx + 134, 128), fill=(240, 222, 222), outline=dark, width=1)
    c.text((cx + 106, 118), 'край', 11, anchor='mm')
    caption(c, 'цикъл с предусловие:', 176, 11, kind='bold')
    caption(c, 'докато условието е вярно, тялото се повтаря', 194, 10)
    frame(c)
    c.save('Grafika_G.7.jpg')


# --- 10: a quipu -----------------------------------------------------------

def knot_cluster(c, x, y, n, colour):
    for k in range(n):
        c.ellipse((x - 3, y + k * 5, x + 3, y + k * 5 + 4.5), fill=colour, outline=INK, width=0.5)


def long_knot(c, x, y, turns, colour):
    c.ellipse((x - 3.2, y, x + 3.2, y + 3 * turns + 4), fill=colour, outline=INK, width=0.5)
    for k in range(turns):
        c.line([(x - 3, y + 2 + 3 * k), (x + 3, y + 3 + 3 * k)], INK, 0.4)


def quipu():
    c = Canvas(*GLOSSARY_SIZE, (238, 226, 200))
    title(c, 'кипу')
    caption(c, 'запис на числа с възли при инките', 22, 10, fill=(100, 70, 40))
    # one band per order: hundreds high, tens in the middle, units low
    bands = [(62, 'стотици'), (100, 'десетици'), (140, 'единици')]
    for y, name in bands:
        c.line([(10, y + 14), (226, y + 14)], (214, 196, 160), 0.6)
        c.text((274, y + 6), name, 9, fill=(80, 50, 30), anchor='rm')
    main = [(10 + k * 4, 46 + 2 * math.sin(k / 8)) for k in range(56)]
    c.line(main, (120, 80, 40), 4)
    colours = [(170, 50, 40), (210, 170, 60), (70, 110, 60), (150, 100, 60), (60, 80, 140),
               (170, 50, 40), (210, 170, 60)]
    numbers = [324, 105, 231, 42, 13, 210, 122]
    for i, (colour, n) in enumerate(zip(colours, numbers)):
        x = 24 + i * 30
        top = 46 + 2 * math.sin((x - 10) / 32)

        def sway(y):
            return x + 2 * math.sin(y / 14 + i)
        c.line([(sway(y), y) for y in range(round(top), 184, 4)], colour, 2.2)
        hundreds, tens, units = n // 100, n // 10 % 10, n % 10
        knot_cluster(c, sway(62), 62, hundreds, colour)
        knot_cluster(c, sway(100), 100, tens, colour)
        if units:
            long_knot(c, sway(140), 140, units, colour)
        c.text((x, 188), str(n), 9, kind='bold', anchor='ma')
    caption(c, 'позиционна десетична система', 204, 10, kind='bold')
    frame(c, (140, 110, 70))
    c.save('Grafika_G.10.jpg')


# --- 11: the Rosetta stone -------------------------------------------------

def hieroglyph(c, kind, x, y, colour, size=9):
    """Simplified Egyptian signs, size pixels high (9 by default): the
    numeral signs (stroke 1, arch 10, coil 100, lotus 1000) and a few
    common others."""
    k = size / 9

    def p(dx, dy):
        return (x + dx * k, y + dy * k)

    def box(x0, y0, x1, y1):
        return p(x0, y0) + p(x1, y1)
    if kind == 'stroke':
        c.line([p(0, 0), p(0, 9)], colour, 1.2 * k)
    elif kind == 'arch':
        c.arc(box(-4, 0, 4, 16), 180, 360, colour, 1.2 * k)
    elif kind == 'coil':
        c.line([p(0.45 * t * math.cos(t), 4.5 + 0.45 * t * math.sin(t)) for t in [j / 3 for j in range(0, 28)]],
               colour, 1 * k)
    elif kind == 'lotus':
        c.line([p(0, 9), p(0, 3)], colour, 1 * k)
        c.polygon([p(0, 4), p(-3, 0), p(3, 0)], fill=colour)
    elif kind == 'sun':
        c.ellipse(box(-3.5, 1, 3.5, 8), outline=colour, width=1 * k)
        c.ellipse(box(-0.8, 3.7, 0.8, 5.3), fill=colour)
    elif kind == 'water':
        c.line([p(-4 + j, 4.5 + 1.5 * (-1) ** j) for j in range(9)], colour, 0.9 * k)
    elif kind == 'eye':
        c.ellipse(box(-4, 2.5, 4, 6.5), outline=colour, width=0.9 * k)
        c.ellipse(box(-1, 3.5, 1, 5.5), fill=colour)


def rosetta():
    c = Canvas(*GLOSSARY_SIZE, (232, 226, 214))
    title(c, 'Камъкът от Розета')
    stone = (44, 48, 54)
    c.polygon([(12, 44), (40, 30), (74, 38), (104, 26), (140, 34), (162, 42), (166, 208), (10, 208)], fill=stone)
    carve = (196, 196, 190)
    rnd = random.Random(1799)
    kinds = ['stroke', 'arch', 'coil', 'lotus', 'sun', 'water', 'eye']
    for row in range(3):
        y = 48 + row * 13
        x = 22 + (row == 0) * 14
        while x < 156 - (row == 0) * 6:
            hieroglyph(c, kinds[rnd.randrange(len(kinds))], x, y, carve)
            x += 10
    c.line([(14, 90), (162, 90)], (110, 110, 110), 1)
    for row in range(4):
        y = 98 + row * 10
        x = 16
        while x < 156:
            w = rnd.uniform(4, 9)
            pts = [(x + t, y + 3 * math.sin(t * rnd.uniform(0.6, 1.4))) for t in [w * k / 6 for k in range(7)]]
            c.line(pts, carve, 0.9)
            if rnd.random() < 0.4:
                c.line([(x + w / 2, y - 3), (x + w / 2 + 1, y + 4)], carve, 0.8)
            x += w + 3
    c.line([(14, 140), (162, 140)], (110, 110, 110), 1)
    greek = ['ΒΑΣΙΛΕΥΟΝΤΟΣ ΤΟΥ ΝΕΟΥ ΚΑΙ', 'ΠΑΡΑΛΑΒΟΝΤΟΣ ΤΗΝ ΒΑΣΙΛΕΙΑΝ', 'ΠΑΡΑ ΤΟΥ ΠΑΤΡΟΣ ΚΥΡΙΟΥ',
             'ΒΑΣΙΛΕΙΩΝ ΜΕΓΑΛΟΔΟΞΟΥ ΤΟΥ', 'ΤΗΝ ΑΙΓΥΠΤΟΝ ΚΑΤΑΣΤΗΣΑΜΕΝΟΥ', 'ΚΑΙ ΤΑ ΠΡΟΣ ΤΟΥΣ ΘΕΟΥΣ']
    for i, s in enumerate(greek):
        c.fit_text((88, 146 + i * 10), s, 8, 146, fill=carve, kind='cond', anchor='ma')
    labels = [(67, 'йероглифи'), (115, 'демотическо'), (162, 'гръцко')]
    for y, s in labels:
        c.line([(168, y), (180, y)], INK, 1)
        c.text((184, y), s, 11, kind='bold', anchor='lm')
    c.text((184, 128), 'писмо', 10, anchor='lm')
    c.text((184, 175), 'писмо', 10, anchor='lm')
    c.text((184, 80), 'за числата:', 9, fill=(90, 80, 70), anchor='lm')
    for k, kind in enumerate(['stroke', 'arch', 'coil', 'lotus']):
        hieroglyph(c, kind, 192 + k * 20, 89, INK)
        c.text((192 + k * 20, 101), ('1', '10', '100', '1000')[k], 7, anchor='ma')
    c.text((184, 198), 'един текст,', 9, fill=(80, 70, 60), anchor='lm')
    c.text((184, 209), 'три писмености', 9, fill=(80, 70, 60), anchor='lm')
    frame(c)
    c.save('Grafika_G.11.jpg')


# --- 12: Gottfried Leibniz: the stepped drum and binary numbers -----------

def leibniz():
    c = Canvas(*GLOSSARY_SIZE, PARCHMENT)
    title(c, 'Готфрид Лайбниц')
    # the stepped drum: a cylinder with nine ribs of growing length
    x0, x1, yc, r = 18, 138, 92, 30
    c.rect((x0, yc - r, x1, yc + r), fill=(200, 164, 90))
    c.vgradient((x0, yc - r, x1, yc - r / 3), (232, 202, 130), (200, 164, 90))
    c.vgradient((x0, yc + r / 3, x1, yc + r), (200, 164, 90), (140, 104, 50))
    c.ellipse((x1 - 10, yc - r, x1 + 10, yc + r), fill=(176, 138, 66), outline=BRASS_DARK, width=0.8)
    c.line([(x0, yc - r), (x1, yc - r)], BRASS_DARK, 0.8)
    c.line([(x0, yc + r), (x1, yc + r)], BRASS_DARK, 0.8)
    # all nine ribs stand clear of the drum's dark lower edge
    for k in range(1, 10):
        y = yc - r + 5 + (k - 1) * 5.8
        length = (x1 - x0 - 6) * k / 9
        c.rect((x1 - 4 - length, y, x1 - 4, y + 3.4), fill=(84, 56, 20), radius=1.2)
    c.ellipse((x0 - 10, yc - r, x0 + 10, yc + r), fill=(226, 196, 120), outline=BRASS_DARK, width=0.8)
    c.circle(x0, yc, 4, fill=BRASS_DARK)
    c.line([(x0 - 14, yc), (x0, yc)], INK, 2.2)
    c.line([(x1 + 10, yc), (x1 + 18, yc)], INK, 2.2)
    c.text((78, 132), 'стъпаловиден', 10, kind='bold', anchor='ma')
    c.text((78, 145), 'барабан', 10, kind='bold', anchor='ma')
    c.text((78, 162), '9 зъба с различна', 9, fill=(90, 70, 50), anchor='ma')
    c.text((78, 174), 'дължина', 9, fill=(90, 70, 50), anchor='ma')
    # binary numbers, which Leibniz described in 1703
    c.rect((166, 28, 270, 208), fill=(252, 248, 236), outline=(160, 130, 90), width=0.8)
    c.text((218, 34), 'двоично', 11, kind='bold', anchor='ma')
    for n in range(9):
        y = 52 + n * 17
        c.text((212, y), str(n), 12, kind='mono', anchor='ra')
        c.text((218, y), '=', 12, kind='mono', anchor='ma')
        c.text((226, y), format(n, 'b'), 12, kind='monobold', fill=(30, 60, 130), anchor='la')
    c.text((78, 192), 'сметачна машина, 1673 г.', 10, fill=(90, 70, 50), anchor='ma')
    frame(c)
    c.save('Grafika_G.12.jpg')


# --- 13: the number 12 written by different peoples ------------------------

def tally(c, x, y, n, k=1.0):
    """n tally marks, k times 14 pixels high, every fifth striking the four before it."""
    for i in range(n):
        group, pos = divmod(i, 5)
        xx = x + (group * 20 + pos * 3.4) * k
        if pos < 4:
            c.line([(xx, y), (xx, y + 14 * k)], INK, 1.2 * k)
        else:
            c.line([(xx - 15 * k, y + 12 * k), (xx - 1 * k, y + 2 * k)], INK, 1.2 * k)


def cuneiform_one(c, x, y, k=1.0):
    c.polygon([(x - 3 * k, y), (x + 3 * k, y), (x, y + 5 * k)], fill=INK)
    c.line([(x, y + 4 * k), (x, y + 14 * k)], INK, 1.3 * k)


def cuneiform_ten(c, x, y, k=1.0):
    c.polygon([(x, y + 7 * k), (x + 8 * k, y + k), (x + 5 * k, y + 7 * k), (x + 8 * k, y + 13 * k)], fill=INK)


def history():
    # Shown at its natural size, 185 x 305, in the lesson window; a label
    # must stay readable from the back of the class, so each is at least
    # MIN_LABEL pixels high and the picture says no more than a word a row.
    c = Canvas(185, 305, PARCHMENT, scale=1)
    label_kind, label_size = 'condbold', 20
    labels = [('Числото 12', 'title')]
    c.text((92.5, 5), 'Числото 12', label_size, kind=label_kind, anchor='ma')
    rows = ['Резки', 'Египет', 'Вавилон', 'Рим', 'Маи', 'Днес', 'Двоично']
    top, step = 34, 38
    for i, label in enumerate(rows):
        y = top + i * step
        c.line([(6, y), (179, y)], (200, 180, 140), 0.8)
        c.text((8, y + step / 2), label, label_size, kind=label_kind, fill=(80, 45, 15), anchor='lm')
        labels.append((label, 'row'))
    for s, _ in labels:
        box = font(label_kind, label_size).getbbox(s)
        assert box[3] - box[1] >= MIN_LABEL, s
    ink_x = 112
    mid = [top + i * step + step / 2 for i in range(len(rows))]
    tally(c, ink_x + 2, mid[0] - 10, 12, k=1.4)
    for k, kind in enumerate(('arch', 'stroke', 'stroke')):
        hieroglyph(c, kind, ink_x + 14 + k * 13 + (5 if k else 0), mid[1] - 11, INK, size=22)
    cuneiform_ten(c, ink_x + 6, mid[2] - 10, k=1.5)
    cuneiform_one(c, ink_x + 32, mid[2] - 10, k=1.5)
    cuneiform_one(c, ink_x + 44, mid[2] - 10, k=1.5)
    c.text((ink_x + 6, mid[3]), 'XII', 24, kind='serif', anchor='lm')
    # Maya: dots count ones, bars count fives
    c.circle(ink_x + 20, mid[4] - 10, 2.8, fill=INK)
    c.circle(ink_x + 32, mid[4] - 10, 2.8, fill=INK)
    c.rect((ink_x + 8, mid[4] - 5, ink_x + 44, mid[4]), fill=INK)
    c.rect((ink_x + 8, mid[4] + 4, ink_x + 44, mid[4] + 9), fill=INK)
    c.text((ink_x + 8, mid[5]), '12', 24, kind='serifbold', anchor='lm')
    c.text((ink_x + 2, mid[6]), '1100', 22, kind='monobold', fill=(30, 60, 130), anchor='lm')
    frame(c)
    c.save('Grafika_G.13.jpg')


# --- 14: Ada Lovelace: the table of note G ---------------------------------

def lovelace():
    c = Canvas(*GLOSSARY_SIZE, PARCHMENT)
    title(c, 'Ада Лъвлейс')
    caption(c, 'бележка G: числа на Бернули', 22, 10, fill=(100, 70, 40), kind='serifitalic')
    cols = [12, 30, 140, 268]
    heads = ['№', 'действие', 'резултат']
    y0 = 38
    c.rect((cols[0], y0, cols[-1], y0 + 16), fill=(210, 190, 150))
    for i, h in enumerate(heads):
        c.text(((cols[i] + cols[i + 1]) / 2, y0 + 8), h, 10, kind='bold', anchor='mm')
    steps = [('V_4 = V_2 × V_3', '2n'), ('V_4 = V_4 − V_1', '2n − 1'), ('V_5 = V_5 + V_1', '2n + 1'),
             ('V_11 = V_4 ÷ V_5', '(2n − 1) ÷ (2n + 1)'), ('V_11 = V_11 ÷ V_2', '(2n − 1) ÷ (2n + 1) ÷ 2')]
    for r, (op, res) in enumerate(steps):
        y = y0 + 16 + r * 17
        c.rect((cols[0], y, cols[-1], y + 17), fill=(252, 248, 236) if r % 2 == 0 else (244, 236, 214))
        c.text(((cols[0] + cols[1]) / 2, y + 8.5), str(r + 1), 10, anchor='mm')
        indexed(c, cols[1] + 4, y + 12.5, op, 11)
        c.fit_text((cols[2] + 4, y + 8.5), res, 10, cols[3] - cols[2] - 6, kind='serif', anchor='lm')
    yb = y0 + 16 + len(steps) * 17
    for x in cols:
        c.line([(x, y0), (x, yb)], (150, 120, 80), 0.6)
    c.rect((cols[0], y0, cols[-1], yb), outline=(150, 120, 80), width=0.8)
    indexed(c, 140, yb + 20, 'B_2 = 1/6     B_4 = −1/30', 12, align='m')
    indexed(c, 140, yb + 38, 'B_6 = 1/42     B_8 = −1/30', 12, align='m')
    caption(c, 'първата компютърна програма, 1843 г.', 202, 10, kind='bold')
    frame(c)
    c.save('Grafika_G.14.jpg')


# --- 15: al-Khwarizmi: Indian-Arabic digits and a page of algebra ---------

def al_khwarizmi():
    c = Canvas(*GLOSSARY_SIZE, (228, 214, 186))
    title(c, 'Мухаммад ал-Хорезми')
    c.rect((14, 26, 266, 208), fill=(248, 238, 212), outline=(150, 120, 80), width=1, radius=3)
    c.text((140, 32), 'индийско-арабски цифри', 10, kind='bold', fill=(110, 60, 30), anchor='ma')
    eastern = '٠١٢٣٤٥٦٧٨٩'
    for k in range(10):
        x = 32 + k * 24
        c.text((x, 56), eastern[k], 15, kind='sans', fill=(120, 40, 30), anchor='mm')
        c.text((x, 78), str(k), 15, kind='serif', anchor='mm')
    c.line([(24, 92), (256, 92)], (170, 140, 100), 0.8)
    c.text((140, 98), 'ал-джабр: решаване на уравнение', 10, kind='bold', fill=(110, 60, 30), anchor='ma')
    lines = ['x² + 10x = 39', 'x² + 10x + 25 = 64', '(x + 5)² = 64', 'x + 5 = 8:  x = 3']
    for i, s in enumerate(lines):
        c.text((140, 110 + i * 17), s, 13, kind='serif', anchor='ma')
    c.text((140, 182), '(x + 5 = −8 дава и x = −13, но ал-Хорезми', 9, fill=(90, 60, 30), anchor='ma')
    c.text((140, 193), 'търси само положителния корен)', 9, fill=(90, 60, 30), anchor='ma')
    frame(c)
    c.save('Grafika_G.15.jpg')


# --- W2: the emblem of the authors -----------------------------------------

def star(c, cx, cy, long_r, short_r, points, fill, turn=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        r = long_r if k % 2 == 0 else short_r
        a = turn + math.pi * k / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.polygon(pts, fill=fill)


def emblem():
    c = Canvas(180, 250, (20, 30, 70))
    c.vgradient((0, 0, 180, 170), (18, 28, 78), (236, 150, 90))
    c.vgradient((0, 170, 180, 250), (70, 50, 70), (40, 30, 50))
    # the sun about to rise
    c.ellipse((50, 150, 130, 190), fill=(252, 206, 120))
    c.rect((0, 170, 180, 250), fill=(58, 42, 62))
    c.line([(0, 170), (180, 170)], (250, 210, 140), 1.2)
    # the dawn star: a long four-pointed star over a short eight-pointed glow
    star(c, 90, 78, 30, 12, 8, (250, 224, 150), turn=-math.pi / 2 + math.pi / 8)
    star(c, 90, 78, 58, 8, 4, (255, 244, 200))
    c.circle(90, 78, 6, fill=(255, 255, 240))
    c.text((90, 178), 'Зорна', 22, kind='serifbold', fill=(252, 222, 150), anchor='ma')
    c.text((90, 214), 'екипът на Зорна', 13, kind='bold', fill=(255, 255, 255), anchor='ma')
    c.save('Grafika_W.2.jpg')


def main():
    os.makedirs(OUT, exist_ok=True)
    for draw in (pascal, babbage, logic_table, von_neumann, boole, variable_types, loops,
                 quipu, rosetta, leibniz, history, lovelace, al_khwarizmi, emblem):
        draw()


if __name__ == '__main__':
    main()
