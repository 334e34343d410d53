"""Judges a saved job against the drawing it was made from, point by point along the cut.

Arguments: the drawing, the project, the name of the job entry in it, then one point x,y inside each outline
to report on. For each, prints the nearest and the farthest that the outline's cut comes to it, in
millimetres, and the number of strokes; a point of the cut on the part's side of the outline counts as a
negative distance. Outlines are read with ezdxf and measured with shapely, the job is read from its text.
"""
import math
import sys
import zipfile

import ezdxf
from ezdxf import path as dxfpath
from shapely.geometry import LineString, Point, Polygon
from shapely.ops import polygonize, unary_union

INCH = 25.4
SPACING = 0.02


def outlines(drawing):
    lines = []
    for entity in ezdxf.readfile(drawing).modelspace():
        points = [(v.x, v.y) for v in dxfpath.make_path(entity).flattening(0.0002)]
        lines.append(LineString(points))
    return [Polygon(face.exterior) for face in polygonize(unary_union(lines))]


def strokes(text):
    """The stretches cut between pen-down and pen-up, arcs as points SPACING apart."""
    found, down, at = [], False, (0.0, 0.0)
    for line in text.splitlines():
        words = line.split("`")[0].split()
        if not words:
            continue
        kind = words[-1]
        if kind == "PD":
            down = True
            found.append([at])
        elif kind == "PU":
            down = False
        elif kind in ("AC", "U"):
            at = (float(words[0]) * INCH, float(words[1]) * INCH)
            if down:
                found[-1].append(at)
        elif kind == "R":
            cx, cy, r = (float(word) * INCH for word in words[:3])
            a1, a2 = (math.radians(float(word)) for word in words[3:5])
            steps = max(2, int(abs(a2 - a1) * r / SPACING) + 1)
            arc = [(cx + r * math.cos(a1 + (a2 - a1) * i / steps), cy + r * math.sin(a1 + (a2 - a1) * i / steps))
                   for i in range(steps + 1)]
            if down:
                found[-1].extend(arc)
            at = arc[-1]
    return [stroke for stroke in found if len(stroke) > 1]


def along(stroke):
    for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) / SPACING))
        for i in range(steps):
            yield Point(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
    yield Point(stroke[-1])


def main(drawing, project, entry, *probes):
    parts = outlines(drawing)
    with zipfile.ZipFile(project) as archive:
        cuts = strokes(archive.read(entry).decode("ascii"))

    def outline_of(point):
        return min((part for part in parts if part.contains(point)), key=lambda part: part.area)

    def nearest_outline(point):
        return min(parts, key=lambda part: part.exterior.distance(point))

    for probe in probes:
        part = outline_of(Point(*map(float, probe.split(","))))
        is_hole = any(other is not part and other.contains(part) for other in parts)
        own = [stroke for stroke in cuts if nearest_outline(Point(stroke[0])) is part]
        distances = []
        for stroke in own:
            for point in along(stroke):
                away = part.exterior.distance(point)
                distances.append(away if part.contains(point) == is_hole else -away)
        print(min(distances, default=0), max(distances, default=0), len(own))


if __name__ == "__main__":
    main(*sys.argv[1:])
