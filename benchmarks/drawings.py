"""The drawings that the benchmarks work on, as DXF in millimetres. The same call always gives the same bytes."""
import math
import random

PITCH, HOLE = 12.0, 6.0
# The bed is 50 by 25 inches, and a job keeps an eighth of an inch from its edges.
BORDER = 3.175
RASTER_WIDTH, RASTER_HEIGHT = 1270 - 2 * BORDER, 635 - 2 * BORDER


def circle(x, y, radius, layer="0"):
    return [(0, "CIRCLE"), (8, layer), (10, x), (20, y), (40, radius)]


def loose_lines(x, y, width, height, layer="0"):
    corners = [(x, y), (x + width, y), (x + width, y + height), (x, y + height)]
    return [[(0, "LINE"), (8, layer), (10, a[0]), (20, a[1]), (11, b[0]), (21, b[1])]
            for a, b in zip(corners, corners[1:] + corners[:1])]


def dxf(entities):
    header = [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1015"), (9, "$INSUNITS"), (70, 4), (0, "ENDSEC")]
    body = [(0, "SECTION"), (2, "ENTITIES"), *(pair for entity in entities for pair in entity), (0, "ENDSEC")]
    return "".join(f"{code}\n{value}\n" for code, value in header + body + [(0, "EOF")])


def plate_size(holes):
    columns = math.ceil(math.sqrt(2 * holes))
    return (columns + 1) * PITCH, (math.ceil(holes / columns) + 1) * PITCH


def plate(holes):
    """Half of the holes are circles, the others squares of four loose lines; all entities are shuffled."""
    width, height = plate_size(holes)
    entities = loose_lines(0, 0, width, height)
    for hole in range(holes):
        row, column = divmod(hole, round(width / PITCH) - 1)
        x, y = (column + 1) * PITCH, (row + 1) * PITCH
        entities += loose_lines(x - HOLE / 2, y - HOLE / 2, HOLE, HOLE) if hole % 2 else [circle(x, y, HOLE / 2)]
    random.Random(1).shuffle(entities)
    return dxf(entities)


def full_bed_raster():
    """One filled rectangle with 200 round gaps, so that every row of the picture has something to encode."""
    gaps = [circle(60 + 60 * column, 45 + 60 * row, 25, "Raster") for column in range(20) for row in range(10)]
    return dxf(loose_lines(BORDER, BORDER, RASTER_WIDTH, RASTER_HEIGHT, "Raster") + gaps)
