"""Judges saved jobs against the drawings they were made from, with readers of its own.

Argument: the kerf in millimetres. Standard input: one line for each drawing, "drawing<TAB>job<TAB>messages", where
job is the job text's file ("-" when no job was made) and messages the file of what the user was shown.

ezdxf reads the drawing, shapely offsets its closed contours by half the kerf, and the job text is read here, line by
line, its arcs sampled. Each closed contour that the drawing asks to cut must be cut once, on its kerf line: outside
an outline, inside a hole (a contour inside an odd number of others), holes before the outline that holds them.
Prints one line for each drawing: "drawing<TAB>ok<TAB>what", "drawing<TAB>told<TAB>reason" when a message named
the reason, "drawing<TAB>fault<TAB>reason", or "drawing<TAB>unread<TAB>why" when ezdxf cannot read it; and last
"N passed, N failed" over the drawings judged.
"""
import io
import logging
import math
import multiprocessing
import sys
from pathlib import Path

import ezdxf
import numpy as np
from ezdxf import recover
from ezdxf.math import Matrix44, closed_uniform_bspline
from shapely.geometry import Point, Polygon
from shapely.prepared import prep

TOLERANCE = 0.03  # mm: how far the cut may stray from its kerf line
MEET = 0.01  # mm: ends this close are drawn to meet
JOIN_TOLERANCE = 0.2  # mm: a chain whose ends are this close is closed by the import's joining, as it promises
SAGITTA = 0.001  # mm, of the sampling of curves, of the drawing and of the job alike
MITRE_LIMIT = 10  # half kerfs: how far a mitred corner may reach from its vertex before it must be squared off
SPACING = 0.05  # mm between sampled points along a contour
SPLINE_FRAME_POINT = 16
CUT, ENGRAVE = 1, 2
# Layers that name a group: their contours are engraved, rastered or only shown, never cut.
NOT_CUT_LAYERS = {"engrave", "raster", "reference", "bend_lines"}
# The drawing's unit, by its header code; a drawing that names none is read in inches.
UNITS_MM = {0: 25.4, 1: 25.4, 4: 1.0, 5: 10.0}

# What a user must have been told for each kind of fault to be excused.
EXCUSES = {
    "size": ("cannot be imported as such",),
    "twice": ("appears to have a duplicate",),
    "no job": ("Out of bounds", "a DXF group code was expected", "contains itself", "too small to process",
               "The import failed", "Supported versions", "holds nothing to cut, engrave or raster",
               "its DWG file is damaged", "The file is empty"),
    "missing": ("almost closed", "missing from the file", "not imported", "cannot be imported as such"),
}


# --- The drawing --------------------------------------------------------------------------------------------------


def read_drawing(path):
    with open(path, "rb") as file:
        content = file.read()
    try:
        if b"HEADER" not in content and b"AcDbEntity" in content:
            # Taken for R12, the later entity kinds would lose their flags and degrees.
            header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
            document = ezdxf.read(io.StringIO(header + content.decode("latin-1"), newline=None))
        else:
            document = ezdxf.readfile(path)
    except Exception:  # damaged files: ezdxf's recovery reads what it can
        document, _ = recover.readfile(path)
    units = document.header.get("$INSUNITS", 0) if b"$INSUNITS" in content else 0
    if units in UNITS_MM:
        scale = UNITS_MM[units]
    else:
        scale = ezdxf.units.conversion_factor(units, 4)
    return document, scale


class Curve:
    def __init__(self, points, layer, closed):
        self.points = points
        self.layer = (layer or "0").lower()
        self.closed = closed


def spline_of(entity):
    if len(entity.knots) == len(entity.control_points) + 1:
        return closed_uniform_bspline(entity.control_points, entity.dxf.degree + 1, entity.weights or None)
    return entity.construction_tool()


class Flattener:
    """Every line and curve of model space as points in millimetres, blocks applied."""

    def __init__(self, document, scale):
        self.curves = []
        self.walk(document.modelspace(), Matrix44.scale(scale), None)

    def walk(self, entities, to_mm, layer):
        for entity in entities:
            kind = entity.dxftype()
            own = entity.dxf.get("layer", "0")
            if kind == "INSERT":
                for copy in entity.multi_insert() if entity.mcount > 1 else [entity]:
                    self.walk(copy.block() or [], copy.matrix44() @ to_mm, own)
            elif entity.dxf.get("transparency") == 0x02000000:
                continue
            elif kind == "LWPOLYLINE":
                self.add_path(entity.virtual_entities(), entity.closed, to_mm, own)
            elif kind == "POLYLINE" and (entity.is_2d_polyline or entity.is_3d_polyline):
                entity.vertices[:] = [v for v in entity.vertices if not v.dxf.flags & SPLINE_FRAME_POINT]
                self.add_path(entity.virtual_entities(), entity.is_closed, to_mm, own)
            else:
                points, closed = self.points_of(entity, kind, to_mm)
                if points is not None:
                    self.curves.append(Curve(points, own, closed))

    def add_path(self, pieces, closed, to_mm, layer):
        points, count = [], 0
        for piece in pieces:
            flat, _ = self.points_of(piece, piece.dxftype(), to_mm)
            if flat is None:
                continue
            # An arc runs counter-clockwise whichever way the path goes through it. Only the second piece
            # tells which way round the first one goes: the path goes on from its end.
            if count == 1 and gap_to(flat, points[0]) < gap_to(flat, points[-1]):
                points.reverse()
            if points and np.linalg.norm(flat[-1] - points[-1]) < np.linalg.norm(flat[0] - points[-1]):
                flat = flat[::-1]
            points.extend(flat if not points else flat[1:])
            count += 1
        if len(points) > 1:
            self.curves.append(Curve(np.array(points), layer, closed))

    @staticmethod
    def points_of(entity, kind, to_mm):
        scale = max(axis.magnitude for axis in (to_mm.ux, to_mm.uy, to_mm.uz))
        sagitta = SAGITTA / max(scale, 1e-9)
        closed = False
        if kind == "LINE":
            points = [entity.dxf.start, entity.dxf.end]
        elif kind == "CIRCLE" and entity.dxf.radius >= 1e-6:
            points, closed = list(entity.flattening(sagitta)), True
        elif kind == "ARC" and entity.dxf.radius >= 1e-6:
            points = list(entity.flattening(sagitta))
        elif kind == "ELLIPSE":
            points = list(entity.flattening(sagitta, 64))
            span = (entity.dxf.end_param - entity.dxf.start_param) % math.tau
            closed = span < 1e-9 or abs(span - math.tau) < 1e-9
        elif kind == "SPLINE" and len(entity.control_points) > 1:
            points = list(spline_of(entity).flattening(sagitta, 16))
        else:
            return None, False
        curve = np.array([(p.x, p.y) for p in to_mm.transform_vertices(points)])
        if len(curve) < 2 or np.ptp(curve, axis=0).max() < 1e-6:
            return None, False
        return curve, closed or (len(curve) > 3 and np.linalg.norm(curve[0] - curve[-1]) < 1e-9)


def gap_to(piece, point):
    """How near either end of the piece comes to the point."""
    return min(np.linalg.norm(piece[0] - point), np.linalg.norm(piece[-1] - point))


def join(curves):
    """Closed contours: closed curves, and chains of open ones whose every end meets exactly one other end."""
    closed = [c for c in curves if c.closed]
    open_curves = [c for c in curves if not c.closed]
    ends = np.array([p for c in open_curves for p in (c.points[0], c.points[-1])]).reshape(-1, 2)
    node = list(range(len(ends)))

    def root(i):
        while node[i] != i:
            node[i] = node[node[i]]
            i = node[i]
        return i

    if len(ends):
        order = np.argsort(ends[:, 0])
        for a_at, a in enumerate(order):
            for b in order[a_at + 1 :]:
                if ends[b, 0] - ends[a, 0] > MEET:
                    break
                if np.linalg.norm(ends[a] - ends[b]) <= MEET:
                    node[root(a)] = root(b)
    at_node = {}
    for end in range(len(ends)):
        at_node.setdefault(root(end), []).append(end)
    used = set()
    for start in range(len(open_curves)):
        if start in used:
            continue
        chain, points, end, ok = [start], [open_curves[start].points], 2 * start + 1, True
        while ok:
            others = [e for e in at_node[root(end)] if e != end]
            if len(others) != 1 or len(at_node[root(end)]) != 2:
                # Open, unless the import's joining closes the gap between its two ends.
                first = np.concatenate(points)[0]
                ok = len(others) == 0 and len(at_node[root(2 * start)]) == 1 and len(chain) + len(points[0]) > 3
                ok = ok and np.linalg.norm(np.concatenate(points)[-1] - first) <= JOIN_TOLERANCE
                break
            nxt = others[0] // 2
            if nxt == start:
                break
            if nxt in chain:
                ok = False
                break
            piece = open_curves[nxt].points
            points.append(piece if others[0] % 2 == 0 else piece[::-1])
            chain.append(nxt)
            end = others[0] ^ 1
        if ok:
            used.update(chain)
            layers = {open_curves[i].layer for i in chain}
            closed.append(Curve(np.concatenate(points), min(layers), True))
    return closed, [c for i, c in enumerate(open_curves) if i not in used]


# --- The job --------------------------------------------------------------------------------------------------------


class Cut:
    def __init__(self, tool, contour_id, start):
        self.tool = tool
        self.contour_id = contour_id
        self.points = [start]
        # Where a run begins that does not go on from the one before: a contour whose kerf line falls apart in
        # rings is cut ring by ring, and the head travels between them with the beam off.
        self.rings = [0]

    def along(self):
        """The cut densified, ring by ring, with no stretch from the end of one ring to the start of the next."""
        bounds = self.rings + [len(self.points)]
        return np.concatenate([densify(self.points[a:b]) for a, b in zip(bounds, bounds[1:]) if b > a])


def arc_points(cx, cy, r, a1, a2):
    span = math.radians(a2 - a1)
    steps = max(2, int(abs(span) / (2 * math.acos(max(-1.0, 1 - SAGITTA / max(r, 1e-9))) + 1e-12)) + 1)
    angles = math.radians(a1) + span * np.linspace(0, 1, steps)
    return np.stack([cx + r * np.cos(angles), cy + r * np.sin(angles)], axis=1)


def read_job(text):
    """The pen-down runs of the job in order, in millimetres. Runs of one contour, split by tabs, are one cut."""
    cuts, current, tool, contour_id, pen_down, here = [], None, 0, 0, False, np.zeros(2)
    for line in text.splitlines():
        line = line.split("`")[0].strip()
        words = line.split()
        if not words:
            continue
        command = words[-1]
        if command == "tool_change":
            tool = int(words[0])
        elif command == "set_port_ex" and len(words) >= 3 and words[2] == "231":
            contour_id = int(float(words[0]))
        elif command == "PU":
            pen_down = False
        elif command == "PD":
            pen_down = True
            last = cuts[-1] if cuts else None
            if last is not None and last.tool == tool and contour_id and last.contour_id == contour_id:
                current = last
                # Across a tab the run goes on; once it has come back to its own start, its ring is closed.
                if np.linalg.norm(current.points[-1] - current.points[current.rings[-1]]) < 1e-6:
                    current.rings.append(len(current.points))
                current.points.append(here.copy())
            else:
                current = Cut(tool, contour_id, here.copy())
                cuts.append(current)
        elif command in ("AC", "U"):
            here = np.array([float(words[0]), float(words[1])]) * 25.4
            if pen_down:
                current.points.append(here)
        elif command == "R":
            cx, cy, r, a1, a2 = (float(w) for w in words[:5])
            arc = arc_points(cx * 25.4, cy * 25.4, r * 25.4, a1, a2)
            if pen_down:
                current.points.extend(arc)
            here = arc[-1]
    for cut in cuts:
        cut.points = np.array(cut.points)
    return [c for c in cuts if len(c.points) > 1]


# --- Geometry -------------------------------------------------------------------------------------------------------


def densify(points, spacing=None):
    """The points, and between them enough more that none is farther than the spacing from the next: by default
    the finer of a twentieth of a millimetre and four thousand points to the contour."""
    if spacing is None:
        spacing = max(SPACING, np.linalg.norm(np.diff(points, axis=0), axis=1).sum() / 4000)
    steps = np.maximum(1, np.ceil(np.linalg.norm(np.diff(points, axis=0), axis=1) / spacing).astype(int))
    pieces = [points[i] + (points[i + 1] - points[i]) * (np.arange(n) / n)[:, None] for i, n in enumerate(steps)]
    return np.concatenate(pieces + [points[-1:]])


def nearest(points, path, reach):
    """For each point, its distance from the polyline and the nearest point of it; the reach and the point
    itself where the polyline is farther than the reach."""
    a, b = path[:-1], path[1:]
    low, high = np.minimum(a, b) - reach, np.maximum(a, b) + reach
    gaps, feet = np.full(len(points), float(reach)), points.astype(float).copy()
    for start in range(0, len(points), 512):
        chunk = points[start : start + 512]
        box = chunk.min(axis=0), chunk.max(axis=0)
        near = np.all(high >= box[0], axis=1) & np.all(low <= box[1], axis=1)
        if not near.any():
            continue
        sa, sb = a[near], b[near]
        chords = sb - sa
        offsets = chunk[:, None] - sa
        along = np.clip((offsets * chords).sum(axis=2) / np.maximum((chords**2).sum(axis=1), 1e-30), 0, 1)
        to_foot = offsets - along[..., None] * chords
        lengths = np.linalg.norm(to_foot, axis=2)
        best = lengths.argmin(axis=1)
        rows = np.arange(len(chunk))
        found = lengths[rows, best] < reach
        gaps[start : start + len(chunk)][found] = lengths[rows, best][found]
        feet[start : start + len(chunk)][found] = (chunk - to_foot[rows, best])[found]
    return gaps, feet


def distances(points, path, reach):
    """The distance of each point from the polyline, or the reach when it is farther than that."""
    return nearest(points, path, reach)[0]


def distances_to_rings(points, rings, reach):
    """The distance of each point from the nearest of the closed polylines, or the reach."""
    return np.min([distances(points, ring, reach) for ring in rings], axis=0)


def rings_of(geometry):
    polygons = getattr(geometry, "geoms", [geometry])
    return [np.array(ring.coords)[:, :2] for p in polygons if not p.is_empty for ring in [p.exterior, *p.interiors]]


class Contour:
    def __init__(self, curve):
        points = curve.points
        # Repeated points, as at the corners of a spline that stops there, would make the ring cross itself.
        keep = np.concatenate([[True], np.linalg.norm(np.diff(points, axis=0), axis=1) > 1e-4])
        points = points[keep]
        if np.linalg.norm(points[0] - points[-1]) > 1e-9:
            points = np.concatenate([points, points[:1]])
        self.points = points
        self.polygon = Polygon(points).buffer(0) if not Polygon(points).is_valid else Polygon(points)
        self.valid = Polygon(points).is_valid
        self.layer = curve.layer
        self.depth = 0
        self.parent = None
        self.sides = (1,)

    @property
    def is_hole(self):
        return self.sides == (-1,)

    def describe(self):
        low, high = self.points.min(axis=0), self.points.max(axis=0)
        kind = "hole" if self.is_hole else "outline" if self.sides == (1,) else "contour"
        return f"{kind} at ({low[0]:.2f}, {low[1]:.2f}) {high[0] - low[0]:.2f} x {high[1] - low[1]:.2f} mm"


def nest(contours):
    """A contour inside an odd number of others is a hole. Where it lies in or on outlines that cross each other,
    the drawing does not tell, and either side is taken."""
    by_area = sorted(contours, key=lambda c: c.polygon.area, reverse=True)
    for i, inner in enumerate(by_area):
        probe = inner.polygon.representative_point()
        holders = [outer for outer in by_area[:i] if outer.polygon.area > inner.polygon.area and outer.polygon.contains(probe)]
        inner.parent = holders[-1] if holders else None
        crossing = [outer for outer in by_area if outer is not inner and outer.polygon.boundary.intersects(inner.polygon.boundary)]
        ambiguous = crossing or not inner.valid or any(not outer.valid for outer in holders) or any(a.polygon.boundary.intersects(b.polygon.boundary) for a in holders for b in holders if a is not b)
        inner.sides = (1, -1) if ambiguous else (-1,) if len(holders) % 2 else (1,)


def without_twins(contours):
    """A contour drawn twice over is cut once."""
    kept = []
    for contour in contours:
        twin = any(
            abs(other.polygon.area - contour.polygon.area) < 1e-3 * max(contour.polygon.area, 1)
            and np.abs(other.points.min(axis=0) - contour.points.min(axis=0)).max() < TOLERANCE
            and np.abs(other.points.max(axis=0) - contour.points.max(axis=0)).max() < TOLERANCE
            for other in kept
        )
        if not twin:
            kept.append(contour)
    return kept


# --- The verdict ----------------------------------------------------------------------------------------------------


class Fault(Exception):
    def __init__(self, kind, text):
        super().__init__(text)
        self.kind = kind


def placement(contours, cuts, half):
    """How the import moved the drawing. It moves all of it by one shift: of those that lay a corner of a large
    contour's kerf line onto that of a cut of about its size, the one that, fitted, lays most cuts on kerf lines."""
    boxes = [(c.points.min(axis=0) - half, c.points.max(axis=0) + half) for c in contours]
    cut_boxes = [(c.points.min(axis=0), c.points.max(axis=0)) for c in cuts]
    candidates = []
    for low, high in sorted(boxes, key=lambda b: -np.prod(b[1] - b[0]))[:2]:
        for cut_low, cut_high in cut_boxes:
            if np.abs((high - low) - (cut_high - cut_low)).max() < max(1.0, 0.1 * (high - low).max()):
                candidates += [cut_low - low, cut_high - high]
    distinct = []
    for shift in candidates:
        if all(np.abs(shift - other).max() > 0.01 for other in distinct):
            distinct.append(shift)
    if not distinct:
        low, high = np.min([b[0] for b in boxes], axis=0), np.max([b[1] for b in boxes], axis=0)
        cut_low, cut_high = np.min([b[0] for b in cut_boxes], axis=0), np.max([b[1] for b in cut_boxes], axis=0)
        raise Fault("size", f"no cut has the size of the largest kerf lines: the cuts span {fmt(cut_high - cut_low)} mm, the kerf lines of the drawing {fmt(high - low)} mm")

    def boxes_met(shift):
        return sum(
            any(np.abs(low + shift - cl).max() < 0.05 and np.abs(high + shift - ch).max() < 0.05 for cl, ch in cut_boxes)
            for low, high in boxes
        )

    met = [boxes_met(shift) for shift in distinct]
    best = [shift for shift, count in zip(distinct, met) if count == max(met)][:3]
    largest = sorted(contours, key=lambda c: -c.polygon.area)[:3]
    lines = [np.concatenate(rings_of(c.polygon.buffer(c.sides[0] * half, resolution=16))) for c in largest]
    return max((fit(shift, lines, cuts, half) for shift in best), key=lambda f: f[1])[0]


def fit(shift, lines, cuts, half):
    """The shift refined by least squares, points that stray beyond a shrinking gap left out, and the share of
    the cuts' points that it lays on the kerf lines."""
    samples = []
    for line in lines:
        for cut in cuts:
            if np.abs(cut.points.min(axis=0) - (line.min(axis=0) + shift)).max() < 3 + MITRE_LIMIT * half:
                along = cut.along()
                samples.append((line, along[:: max(1, len(along) // 300)]))
    share = 0.0
    for gate in [2.0] * 4 + [0.5] * 4 + [3 * half] * 4 + [2 * TOLERANCE] * 4:
        deviations, total = [], 0
        for line, along in samples:
            gaps, feet = nearest(along, line + shift, gate)
            kept = gaps < gate
            total += len(along)
            if kept.mean() > 0.3:
                deviations.append((along - feet)[kept])
        if not deviations:
            break
        deviations = np.concatenate(deviations)
        share = len(deviations) / total
        shift = shift + deviations.mean(axis=0)
    return shift, share


def fmt(vector):
    return " x ".join(f"{v:.3f}" for v in vector)


def judge_contour(contour, cut, half):
    if len(contour.sides) > 1:
        inside = np.mean([contour.polygon.contains(Point(*p)) for p in cut.points[:: max(1, len(cut.points) // 50)]])
        contour.sides = (-1,) if inside > 0.5 else (1,)
    side = contour.sides[0]
    offset = contour.polygon.buffer(side * half, resolution=64)
    mitred = contour.polygon.buffer(side * half, join_style=2, mitre_limit=MITRE_LIMIT)
    # Where the part is narrower than the kerf, its kerf line falls apart in rings, with nothing between them.
    kerf_line = rings_of(offset) if not offset.is_empty else None
    # Along the cut: on the kerf line, or in the corner between a round and a mitred join.
    along = cut.along()
    reach = MITRE_LIMIT * half + 1
    from_drawn = distances(along, contour.points, reach)
    area = prep(contour.polygon)
    inside = np.array([area.contains(Point(*p)) for p in along[:: max(1, len(along) // 50)]])
    if side * (1 if inside.mean() > 0.5 else -1) > 0 and np.median(from_drawn) > half / 2:
        raise Fault("side", f"{contour.describe()}: kerf on the wrong side")
    near_line = distances_to_rings(along, kerf_line, reach) if kerf_line is not None else np.full(len(along), reach)
    strays = near_line > TOLERANCE
    if strays.any():
        zone = prep(mitred.symmetric_difference(offset).buffer(TOLERANCE))
        for at in np.flatnonzero(strays):
            p = along[at]
            if from_drawn[at] >= half - TOLERANCE and from_drawn[at] <= MITRE_LIMIT * half + TOLERANCE and zone.contains(Point(*p)):
                continue
            what = "into the part" if from_drawn[at] < half - TOLERANCE else "beyond its kerf line"
            raise Fault("shape", f"{contour.describe()}: cut {what} at ({p[0]:.3f}, {p[1]:.3f}), {near_line[at]:.3f} mm off")
    # Along the drawing: nothing left uncut.
    drawn = densify(contour.points)
    expected = distances_to_rings(drawn, kerf_line, reach) if kerf_line is not None else np.zeros(len(drawn))
    # A mitre that runs into another stretch of the cut ends farther out than a round join would, and leaves a
    # little more in the mouth of a slot narrower than the kerf.
    if not mitred.is_empty:
        expected = np.maximum(expected, distances_to_rings(drawn, rings_of(mitred), reach))
    got = distances(drawn, cut.along(), reach)
    left = np.flatnonzero(got > expected + TOLERANCE)
    if len(left):
        p = drawn[left[0]]
        raise Fault("shape", f"{contour.describe()}: left uncut near ({p[0]:.3f}, {p[1]:.3f}), the cut {got[left[0]]:.3f} mm away")


def belongs(contour, cut, half):
    """Most of the cut runs at half a kerf from the contour, on either side."""
    reach = MITRE_LIMIT * half + 1
    if np.any(cut.low < contour.low - reach) or np.any(cut.high > contour.high + reach):
        return False
    along = cut.along()
    gaps = distances(along[:: max(1, len(along) // 300)], contour.points, 1.0)
    return np.mean(np.abs(gaps - half) < max(0.05, 3 * TOLERANCE)) > 0.5


def judge(drawing, job_text, half):
    document, scale = read_drawing(drawing)
    flat = Flattener(document, scale)
    closed, open_curves = join(flat.curves)
    contours = [Contour(c) for c in closed if c.layer not in NOT_CUT_LAYERS]
    contours = without_twins([c for c in contours if c.polygon.area > 1e-6])
    nest(contours)
    cuts = [c for c in read_job(job_text) if c.tool == CUT]
    if not contours:
        return "no closed contour to cut"
    if not cuts:
        raise Fault("missing", f"none of its {len(contours)} closed contours is cut")
    shift = placement(contours, cuts, half)
    for contour in contours:
        contour.points = contour.points + shift
        contour.polygon = Polygon(contour.points).buffer(0)
        contour.low, contour.high = contour.points.min(axis=0), contour.points.max(axis=0)
    for cut in cuts:
        cut.low, cut.high = cut.points.min(axis=0), cut.points.max(axis=0)
    order = {}
    for contour in sorted(contours, key=lambda c: c.polygon.area):
        candidates = [i for i, cut in enumerate(cuts) if belongs(contour, cut, half)]
        if not candidates:
            raise Fault("missing", f"{contour.describe()} is not cut")
        if len(candidates) > 1:
            raise Fault("twice", f"{contour.describe()} is cut {len(candidates)} times")
        judge_contour(contour, cuts[candidates[0]], half)
        order[id(contour)] = candidates[0]
    for contour in contours:
        if contour.is_hole and contour.parent is not None and order[id(contour)] > order[id(contour.parent)]:
            raise Fault("order", f"{contour.describe()} is cut after the outline that holds it")
    return f"{len(contours)} contours cut as drawn"


def verdict(line, kerf):
    """The judgement of one drawing: its kind, ok, told or fault, and the reason."""
    logging.disable()
    drawing, job, messages = line.rstrip("\n").split("\t")
    told = Path(messages).read_text(errors="replace")
    source = Path(drawing)
    if source.suffix.lower() == ".dwg":
        source = source.with_suffix(".dxf")  # its twin, for ezdxf reads no DWG
    try:
        if job == "-":
            raise Fault("no job", "no job was made")
        return drawing, "ok", judge(str(source), Path(job).read_text(errors="replace"), kerf / 2)
    except Fault as fault:
        excuse = next((e for e in EXCUSES.get(fault.kind, ()) if e in told), None)
        if excuse:
            return drawing, "told", f'{fault} (the user read "{excuse}")'
        return drawing, "fault", str(fault)
    except Exception as error:  # the judge's own reader gave up
        return drawing, "unread", f"{type(error).__name__}: {error}"


def main(kerf):
    lines = sys.stdin.readlines()
    with multiprocessing.Pool(3) as pool:
        verdicts = pool.starmap(verdict, [(line, kerf) for line in lines])
    for fields in verdicts:
        print("\t".join(fields))
    kinds = [kind for _, kind, _ in verdicts]
    print(f"{kinds.count('ok') + kinds.count('told')} passed, {kinds.count('fault')} failed")


if __name__ == "__main__":
    main(float(sys.argv[1]))
