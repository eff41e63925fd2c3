#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files into icons/.

Every icon is drawn from simple shapes (rectangles, polygons, thick lines,
rings) laid out on a 16-unit grid and rasterised at each size the file holds,
with 4x4 samples a pixel for smooth edges. Each image is stored as a 32-bit
BGRA bitmap with its AND mask (set where the pixel is fully transparent), the
way .ico files hold images.

Standard library only; run it after changing the artwork and commit the files
it writes (the build embeds the .ico files, it does not run this script):

    python3 demo/resources/draw_icons.py
"""

import math
import os
import struct

GRID = 16.0  # the artwork's own coordinate range, 0..16 across and down
SAMPLES = 4  # samples a pixel along each axis


# --- Shapes: each answers whether a point of the grid lies inside it --------


class Shape:
    def __init__(self, inside, bbox, colour):
        self.inside = inside  # (x, y) -> bool
        self.bbox = bbox  # (x0, y0, x1, y1), to skip far samples quickly
        self.colour = colour  # (r, g, b, a) or (x, y) -> (r, g, b, a)

    def colour_at(self, x, y):
        return self.colour(x, y) if callable(self.colour) else self.colour


def rect(x0, y0, x1, y1, colour):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), colour)


def polygon(points, colour):
    def inside(x, y):
        result = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                result = not result
        return result

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(inside, (min(xs), min(ys), max(xs), max(ys)), colour)


def _distance_to_segment(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def polyline(points, width, colour, closed=False):
    """A line of the width through the points, with round ends and joins."""
    segments = list(zip(points, points[1:] + (points[:1] if closed else [])))
    half = width / 2.0

    def inside(x, y):
        return any(_distance_to_segment(x, y, a, b) <= half for a, b in segments)

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(inside, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half), colour)


def ring(cx, cy, outer, inner, colour):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return inner <= d <= outer

    return Shape(inside, (cx - outer, cy - outer, cx + outer, cy + outer), colour)


def tapered(base, tip, base_width, tip_width):
    """The corners of a blade-like quadrilateral from base to tip."""
    (bx, by), (tx, ty) = base, tip
    length = math.hypot(tx - bx, ty - by)
    nx, ny = -(ty - by) / length, (tx - bx) / length
    b, t = base_width / 2.0, tip_width / 2.0
    return [(bx + nx * b, by + ny * b), (tx + nx * t, ty + ny * t),
            (tx - nx * t, ty - ny * t), (bx - nx * b, by - ny * b)]


def framed_rect(x0, y0, x1, y1, frame, fill):
    """A rectangle of fill inside a one-unit frame."""
    return [rect(x0, y0, x1, y1, frame), rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)]


# --- The artwork --------------------------------------------------------------

BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
PAGE_FRAME = (80, 88, 100, 255)
TEXT_LINE = (96, 128, 176, 255)


def logo():
    """Two capitals side by side: a black T on white, a white I on black."""
    return [
        rect(0, 0, 8, 16, WHITE),
        rect(8, 0, 16, 16, BLACK),
        rect(1, 3, 7, 5, BLACK), rect(3, 5, 5, 13, BLACK),  # T
        rect(10, 3, 14, 5, WHITE), rect(11, 5, 13, 11, WHITE),  # I: top serif, stem
        rect(10, 11, 14, 13, WHITE),  # I: bottom serif
    ]


def check_mark():
    """A green check mark over a dark shadow one unit down and right."""
    stroke = [(3.0, 8.5), (6.5, 12.0), (13.0, 4.5)]
    shadow = [(x + 1.0, y + 1.0) for x, y in stroke]
    return [
        polyline(shadow, 3.0, (24, 40, 24, 170)),
        polyline(stroke, 3.0, (24, 120, 24, 255)),
        polyline(stroke, 1.8, (56, 196, 56, 255)),
    ]


def scissors():
    """Open scissors, points up, with blue ring handles."""
    steel = (176, 184, 194, 255)
    edge = (72, 80, 92, 255)
    blue = (32, 92, 208, 255)
    dark_blue = (16, 48, 128, 255)
    shapes = []
    for base, tip in (((9.8, 10.0), (4.6, 1.0)), ((6.2, 10.0), (11.4, 1.0))):
        outline = tapered(base, tip, 2.6, 0.8)
        shapes += [polygon(outline, steel), polyline(outline, 0.8, edge, closed=True)]
    shapes.append(ring(8.0, 6.9, 0.9, 0.0, edge))  # the pivot
    for cx in (4.4, 11.6):
        shapes += [ring(cx, 12.4, 3.1, 1.3, dark_blue), ring(cx, 12.4, 2.5, 1.8, blue)]
    return shapes


def text_lines(x0, x1, ys, last_short=0):
    lines = [rect(x0, y, x1, y + 1, TEXT_LINE) for y in ys]
    if last_short:
        lines[-1] = rect(x0, ys[-1], x1 - last_short, ys[-1] + 1, TEXT_LINE)
    return lines


def copy_pages():
    """Two pages of text, the front one overlapping the back one."""
    return (framed_rect(1, 0, 11, 12, PAGE_FRAME, WHITE) + text_lines(3, 9, [2, 4, 6, 8]) +
            framed_rect(5, 4, 15, 16, PAGE_FRAME, WHITE) +
            text_lines(7, 13, [7, 9, 11, 13], last_short=2))


def paste_board():
    """A clipboard with its clip, and a page of text in front of it."""
    board = (160, 110, 56, 255)
    board_edge = (90, 60, 26, 255)
    clip = (200, 204, 210, 255)
    return (framed_rect(1, 2, 12, 15, board_edge, board) +
            framed_rect(4, 0, 9, 4, (64, 68, 76, 255), clip) +
            framed_rect(6, 6, 15, 16, PAGE_FRAME, WHITE) +
            text_lines(8, 13, [8, 10, 12], last_short=2))


def up_triangle():
    """A blue triangle pointing up, lighter towards its tip."""
    corners = [(8.0, 1.5), (15.0, 14.0), (1.0, 14.0)]

    def shade(_x, y):
        t = max(0.0, min(1.0, (y - 1.5) / 12.5))
        return (int(96 - 64 * t), int(152 - 72 * t), int(255 - 40 * t), 255)

    return [polygon(corners, shade), polyline(corners, 1.0, (16, 40, 128, 255), closed=True)]


# --- Rasterising and writing ----------------------------------------------------


def over(dst, src):
    """src over dst, both (r, g, b, a) with colour premultiplied, 0..1."""
    k = 1.0 - src[3]
    return tuple(s + d * k for s, d in zip(src, dst))


def sample_colour(shapes, x, y):
    colour = (0.0, 0.0, 0.0, 0.0)
    for shape in shapes:
        x0, y0, x1, y1 = shape.bbox
        if x0 <= x <= x1 and y0 <= y <= y1 and shape.inside(x, y):
            r, g, b, a = shape.colour_at(x, y)
            alpha = a / 255.0
            colour = over(colour, (r / 255.0 * alpha, g / 255.0 * alpha, b / 255.0 * alpha, alpha))
    return colour


def rasterise(shapes, size):
    """Rows top to bottom of (r, g, b, a) pixels, colour not premultiplied."""
    unit = GRID / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * unit
                    y = (py + (sy + 0.5) / SAMPLES) * unit
                    for i, v in enumerate(sample_colour(shapes, x, y)):
                        total[i] += v
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            if alpha <= 0.0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / n / alpha * 255) for c in total[:3]) +
                           (round(alpha * 255),))
        rows.append(row)
    return rows


def bitmap_entry(rows):
    """A BITMAPINFOHEADER, the BGRA pixels and the AND mask, both bottom-up."""
    size = len(rows)
    mask_stride = (size + 31) // 32 * 4
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        mask_row = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            pixels += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def ico_bytes(shapes, sizes):
    images = [bitmap_entry(rasterise(shapes, size)) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        dim = 0 if size >= 256 else size
        directory += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


ICONS = [
    ("tifavicon.ico", logo, (16, 32)),
    ("WAOK.ICO", check_mark, (16, 32)),
    ("stock-scissors.ico", scissors, (16, 32)),
    ("stock-copy.ico", copy_pages, (16, 32)),
    ("stock-paste.ico", paste_board, (16, 32)),
    ("stock-up-triangle.ico", up_triangle, (16, 24, 32, 48)),
]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for name, artwork, sizes in ICONS:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(ico_bytes(artwork(), sizes))
        print(f"wrote {name}: {', '.join(str(s) for s in sizes)} px")


if __name__ == "__main__":
    main()
