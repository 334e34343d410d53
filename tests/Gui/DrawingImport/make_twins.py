"""Draws one plate in several ways into the folder given; every file must import as the same contours."""
import math
import random
import sys

import ezdxf
from ezdxf.math import Matrix44, bulge_to_arc

# x, y, bulge. No symmetry, so that a mirrored or turned result cannot pass.
OUTLINE = [(5, 3, 0), (90, 3, math.tan(math.pi / 8)), (100, 13, 0), (100, 60, 0), (70, 60, -1.5), (50, 60, 0), (5, 45, 0)]
SLOT = [(20, 10, 0), (40, 10, 1), (40, 16, 0), (20, 16, 1)]


def draw_details(space):
    space.add_circle((85, 20), 4)
    space.add_arc((20, 32), 6, 300, 100)
    space.add_ellipse((62, 18), (8, 4), 0.5)
    space.add_open_spline([(30, 25), (35, 45), (45, 20), (50, 30)])


def draw_plate(space):
    for contour in (OUTLINE, SLOT):
        space.add_lwpolyline(contour, "xyb", close=True)
    draw_details(space)


def draw_in_pieces(space, seed):
    chance = random.Random(seed)
    pieces = [(a, b) for contour in (OUTLINE, SLOT) for a, b in zip(contour, contour[1:] + contour[:1])]
    chance.shuffle(pieces)
    for a, b in pieces:
        start, end = a[:2], b[:2]
        if a[2] == 0:
            middle = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            for half in ((start, middle), (middle, end)):
                space.add_line(*chance.sample(half, 2))
        elif chance.random() < 0.3:
            space.add_lwpolyline([(*end, -a[2]), (*start, 0)], "xyb")
        else:
            centre, first, last, radius = bulge_to_arc(start, end, a[2])
            if chance.random() < 0.5:
                space.add_arc(centre, radius, math.degrees(first), math.degrees(last))
            else:
                space.add_arc((-centre.x, centre.y), radius, 180 - math.degrees(last), 180 - math.degrees(first),
                              dxfattribs={"extrusion": (0, 0, -1)})
    draw_details(space)


def draw_in_inches(space):
    space.doc.units = ezdxf.units.IN
    draw_plate(space)
    for entity in space:
        entity.transform(Matrix44.scale(1 / 25.4))


def draw_from_below(space):
    below = {"extrusion": (0, 0, -1)}
    space.add_lwpolyline([(-x, y, -bulge) for x, y, bulge in OUTLINE], "xyb", close=True, dxfattribs=below)
    space.add_polyline2d([(-x, y, -bulge) for x, y, bulge in SLOT], format="xyb", close=True, dxfattribs=below)
    space.add_circle((-85, 20), 4, dxfattribs=below)
    space.add_arc((-20, 32), 6, 80, 240, dxfattribs=below)
    space.add_ellipse((62, 18), (8, 4), 0.5, dxfattribs=below)
    space.add_open_spline([(50, 30), (45, 20), (35, 45), (30, 25)])


def draw_in_blocks(space, mirror_outer):
    """The inner block holds the plate as it must be for the two references to put it back in place."""
    inner = space.doc.blocks.new("inner", base_point=(7, -2))
    outer = space.doc.blocks.new("outer", base_point=(-30, 11))
    first = outer.add_blockref("inner", (12, 5), dxfattribs={"xscale": -2, "yscale": 2, "rotation": 30})
    second = space.add_blockref("outer", (-40, 9), dxfattribs={"xscale": 0.25, "yscale": 0.25, "rotation": 115})
    if mirror_outer:
        second.dxf.extrusion = (0, 0, -1)
    back = first.matrix44() @ second.matrix44()
    back.inverse()
    draw_in_pieces(inner, 99)
    for entity in inner:
        entity.transform(back)


def save(name, draw, *arguments, version="R2010", fmt="asc"):
    drawing = ezdxf.new(version, units=ezdxf.units.MM)
    draw(drawing.modelspace(), *arguments)
    drawing.saveas(f"{sys.argv[1]}/{name}.dxf", fmt=fmt)


save("plain", draw_plate)
save("binary", draw_plate, fmt="bin")
save("binary2000", draw_plate, version="R2000", fmt="bin")
save("inches", draw_in_inches)
save("below", draw_from_below)
save("blocks", draw_in_blocks, False)
save("blocks_below", draw_in_blocks, True)
for seed in range(12):
    save(f"pieces{seed}", draw_in_pieces, seed)
