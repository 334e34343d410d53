"""Draws small parts whose cuts are easy to get wrong: draw_shapes.py FOLDER writes one DXF drawing, in millimetres,
for each."""
import math
import sys
from pathlib import Path

import ezdxf

TIP = math.radians(4)


def wedge(x, y):
    """The tip and the two far corners of a wedge 40 long."""
    return (x, y), (x + 40 * math.cos(TIP / 2), y - 40 * math.sin(TIP / 2)), (x + 40 * math.cos(TIP / 2), y + 40 * math.sin(TIP / 2))


def pentagon(x, y, r, clockwise):
    turn = -1 if clockwise else 1
    return [(x + r * math.cos(math.pi / 2 + turn * i * 2 * math.pi / 5), y + r * math.sin(math.pi / 2 + turn * i * 2 * math.pi / 5)) for i in range(5)]


def triangle_closed_by_flag(space):
    space.add_lwpolyline([(0, 0), (60, 0), (20, 40)], close=True)


def triangle_closed_by_its_first_point(space):
    space.add_lwpolyline([(0, 0), (20, 35), (45, 0), (0, 0)], close=False)


def pentagon_drawn_clockwise(space):
    space.add_lwpolyline(pentagon(50, 50, 40, True), close=True)


def wedge_of_lines(space):
    tip, low, high = wedge(0, 0)
    for a, b in ((tip, low), (low, high), (high, tip)):
        space.add_line(a, b)


def wedge_with_arc(space):
    tip, low, high = wedge(0, 0)
    space.add_lwpolyline([tip + (0,), low + (math.tan(math.radians(1)),), high + (0,)], format="xyb", close=True)


def plate_with_arcs_and_a_sharp_corner(space):
    space.add_lwpolyline([(0, 0, 0), (60, 0, 0.5), (60, 30, 0), (30, 10, 0)], format="xyb", close=True)


def plate_with_holes_and_an_island(space):
    """A hole holds an island, itself a part; a clockwise hole and a circle beside it."""
    space.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True)
    space.add_lwpolyline([(10, 10), (50, 10), (50, 50), (10, 50)], close=True)
    space.add_circle((30, 30), 8)
    space.add_lwpolyline(pentagon(75, 30, 15, True), close=True)
    space.add_circle((75, 30), 4)


def plate_that_starts_with_a_clockwise_arc(space):
    """The arc runs clockwise, against the direction in which a reader hands it over."""
    space.add_lwpolyline([(0, 0, -1.5), (20, 0, 0), (20, -20, 0), (0, -20, 0)], format="xyb", close=True)


def plate_with_a_hole_pinched_narrower_than_the_kerf(space):
    """Two square lobes joined by a neck a tenth of a millimetre wide: each lobe is cut by a ring of its own."""
    space.add_lwpolyline([(0, 0), (42, 0), (42, 30), (0, 30)], close=True)
    space.add_lwpolyline([(10, 10), (20, 10), (20, 14.95), (22, 14.95), (22, 10), (32, 10), (32, 20), (22, 20),
                          (22, 15.05), (20, 15.05), (20, 20), (10, 20)], close=True)


def plate_with_a_hole_and_a_slot_narrower_than_the_kerf(space):
    """Neither has room for the beam, so neither is cut: the user must hear of both."""
    space.add_lwpolyline([(0, 0), (60, 0), (60, 40), (0, 40)], close=True)
    space.add_circle((10, 10), 0.08)
    space.add_lwpolyline([(20, 20), (40, 20), (40, 20.15), (20, 20.15)], close=True)
    space.add_circle((50, 30), 3)


folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
for draw in (triangle_closed_by_flag, triangle_closed_by_its_first_point, pentagon_drawn_clockwise, wedge_of_lines,
             wedge_with_arc, plate_with_arcs_and_a_sharp_corner, plate_with_holes_and_an_island,
             plate_that_starts_with_a_clockwise_arc, plate_with_a_hole_pinched_narrower_than_the_kerf,
             plate_with_a_hole_and_a_slot_narrower_than_the_kerf):
    drawing = ezdxf.new("R2000", units=4)
    draw(drawing.modelspace())
    drawing.saveas(folder / f"{draw.__name__}.dxf")
