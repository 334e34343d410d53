"""Judges saved jobs against the drawings they were made from, with readers of its own.

Argument: the kerf in millimetres. Standard input: one line for each drawing, "drawing<TAB>job<TAB>messages", where
job is the job text's file ("-" when no job was made) and messages the file of what the user was shown.

ezdxf reads the drawing. Its contours are the faces that its lines enclose, as shapely's polygonize finds them in
the noded lines, whatever the order and the direction in which they were written: the boundaries of the faces that
lie inside an even number of others (the material) are the contours to cut, outlines outside and holes inside, by
half the kerf. What is drawn and lies on no contour is engraved as drawn, and so is what is drawn on an Engrave
layer, but for the open pieces that lie on a cut edge, where the laser cuts anyway. The job text is read here, line
by line, its arcs sampled. Each contour must be cut once, on its kerf line, holes before the outline that holds them;
every cut must belong to a contour; and every engraving must be drawn, and everything drawn to be engraved engraved.
Distances from arcs and circles of the drawing are measured on the true curve.

What the user was told excuses a fault only where it names it. A message names a place by its coordinates in
millimetres, in the document that the import made (those of the job, for a job of one copy), written "(x, y)" with
a decimal point. A named place excuses the faults of the contours whose line passes within a millimetre of it and of
the innermost contour that encloses it, and those of the cuts and engravings that pass within a millimetre of it or,
when they are closed, the innermost that encloses it. Only the faults of a whole drawing (no job, nothing of the
drawing's size cut) are excused by the words of the message that refuses it.

Prints one line for each drawing: "drawing<TAB>ok<TAB>what", "drawing<TAB>told<TAB>reason" when every fault was
named to the user, "drawing<TAB>fault<TAB>reason", or "drawing<TAB>unread<TAB>why" when ezdxf cannot read it; and
last "N passed, N failed" over the drawings judged.
"""
import io
import logging
import math
import multiprocessing
import re
import sys
import warnings
from pathlib import Path

import ezdxf
import numpy as np
from ezdxf import bbox, recover
from ezdxf.math import Matrix44, closed_uniform_bspline
from shapely import vectorized
from shapely.geometry import LineString, MultiLineString, Point, Polygon, box
from shapely.ops import linemerge, polygonize, unary_union
from shapely.prepared import prep
from shapely.strtree import STRtree

TOLERANCE = 0.03  # mm: how far the cut may stray from its kerf line, and an engraving from its line
MEET = 1e-6  # mm: ends this close are one point
JOIN_TOLERANCE = 0.2  # mm: ends this close are joined by the import, as it promises
ON_EDGE = 0.01  # mm: a piece this close all along to a cut edge, or to another piece, is a second copy of it
SAGITTA = 0.001  # mm, of the sampling of curves, of the drawing and of the job alike
MITRE_LIMIT = 10  # half kerfs: how far a mitred corner may reach from its vertex before it must be squared off
SPACING = 0.05  # mm between sampled points along a contour
NAMED_REACH = 1.0  # mm: how near a named place must lie to what it names
SHORTEST_ENGRAVING = 0.05  # mm: shorter remains of a line, where it meets a contour, are nothing to engrave
SPLINE_FRAME_POINT = 16
CUT, ENGRAVE = 1, 2
# Layers that name a group: their contours are engraved, rastered or only shown, never cut.
NOT_CUT_LAYERS = {"engrave", "raster", "reference", "bend_lines"}
ENGRAVE_LAYER = "engrave"
TEXT_KINDS = {"TEXT", "MTEXT", "ATTRIB"}
# The drawing's unit, by its header code; a drawing that names none is read in inches.
UNITS_MM = {0: 25.4, 1: 25.4, 4: 1.0, 5: 10.0}

# What a user must have been told for a fault of the whole drawing to be excused.
EXCUSES = {
    "size": ("cannot be imported as such",),
    "no job": ("Out of bounds", "a DXF group code was expected", "contains itself", "too small to process",
               "The import failed", "Supported versions", "holds nothing to cut, engrave or raster",
               "its DWG file is damaged", "The file is empty"),
}
PLACE = re.compile(r"\(\s*(-?\d+(?:\.\d+)?)\s*,\s*(-?\d+(?:\.\d+)?)\s*\)")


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


class Piece:
    """One line, arc or curve of the drawing, as points in millimetres; an arc or circle also by its centre and
    radius, start angle and signed sweep."""

    def __init__(self, points, layer, closed, circle=None):
        self.points = points
        self.layer = (layer or "0").lower()
        self.closed = closed
        self.circle = circle


def layer_of(entity):
    try:
        return entity.dxf.get("layer", "0")
    except Exception:  # entities that have no layer, as a table
        return "0"


def kind_is_hidden(entity):
    """An attribute that the drawing does not show."""
    return entity.dxftype() == "ATTRIB" and bool(entity.dxf.get("flags", 0) & 1)


def text_of(entity):
    return entity.plain_text() if entity.dxftype() == "MTEXT" else entity.dxf.get("text", "")


def spline_of(entity):
    if len(entity.knots) == len(entity.control_points) + 1:
        return closed_uniform_bspline(entity.control_points, entity.dxf.degree + 1, entity.weights or None)
    return entity.construction_tool()


class Flattener:
    """Every line and curve of model space as pieces in millimetres, blocks applied; and the boxes of its texts."""

    def __init__(self, document, scale):
        self.pieces = []
        self.paths = []  # the pieces of each polyline
        self.texts = []  # where each text may be engraved
        self.text_extents = []  # where each text is drawn
        self.walk(document.modelspace(), Matrix44.scale(scale))

    def walk(self, entities, to_mm):
        for entity in entities:
            kind = entity.dxftype()
            own = layer_of(entity)
            if kind == "INSERT":
                for copy in entity.multi_insert() if entity.mcount > 1 else [entity]:
                    self.walk(copy.block() or [], copy.matrix44() @ to_mm)
                    self.walk(copy.attribs, to_mm)
            elif entity.dxf.get("transparency") == 0x02000000:
                continue
            elif kind in TEXT_KINDS:
                self.add_text(entity, to_mm, own)
            elif kind == "LWPOLYLINE":
                self.add_path(entity.virtual_entities(), to_mm, own)
            elif kind == "POLYLINE" and (entity.is_2d_polyline or entity.is_3d_polyline):
                entity.vertices[:] = [v for v in entity.vertices if not v.dxf.flags & SPLINE_FRAME_POINT]
                self.add_path(entity.virtual_entities(), to_mm, own)
            else:
                piece = self.piece_of(entity, kind, to_mm, own)
                if piece is not None:
                    self.pieces.append(piece)

    def add_path(self, pieces, to_mm, layer):
        # Each segment is a piece of its own: the faces find the way round, whichever way an arc runs.
        path = []
        for segment in pieces:
            piece = self.piece_of(segment, segment.dxftype(), to_mm, layer)
            if piece is not None:
                path.append(piece)
        self.pieces += path
        if path:
            self.paths.append(path)

    def add_text(self, entity, to_mm, layer):
        if kind_is_hidden(entity) or layer.lower() in {"reference", "bend_lines", "raster"}:
            return
        try:
            if not text_of(entity).strip():
                return
            extents = bbox.extents([entity])
        except Exception:
            return
        if not extents.has_data:
            return
        corners = to_mm.transform_vertices(
            [extents.extmin, (extents.extmax.x, extents.extmin.y), extents.extmax, (extents.extmin.x, extents.extmax.y)]
        )
        xy = np.array([(p.x, p.y) for p in corners])
        # The font of this computer is not the drawing's, and a justified text is placed from its own width: a
        # text may come out as far again from where ezdxf measures it.
        grow = 2.0 + np.ptp(xy, axis=0).max()
        self.texts.append(box(*(xy.min(axis=0) - grow), *(xy.max(axis=0) + grow)))
        self.text_extents.append(box(*xy.min(axis=0), *xy.max(axis=0)))

    @staticmethod
    def piece_of(entity, kind, to_mm, layer):
        scale = max(axis.magnitude for axis in (to_mm.ux, to_mm.uy, to_mm.uz))
        sagitta = SAGITTA / max(scale, 1e-9)
        closed, centre = False, None
        if kind == "LINE":
            points = [entity.dxf.start, entity.dxf.end]
        elif kind == "CIRCLE" and entity.dxf.radius >= 1e-6:
            points, closed = list(entity.flattening(sagitta)), True
            centre = entity.ocs().to_wcs(entity.dxf.center)
        elif kind == "ARC" and entity.dxf.radius >= 1e-6:
            points = list(entity.flattening(sagitta))
            centre = entity.ocs().to_wcs(entity.dxf.center)
        elif kind == "ELLIPSE":
            points = list(entity.flattening(sagitta, 64))
            span = (entity.dxf.end_param - entity.dxf.start_param) % math.tau
            closed = span < 1e-9 or abs(span - math.tau) < 1e-9
        elif kind == "SPLINE" and len(entity.control_points) > 1:
            points = list(spline_of(entity).flattening(sagitta, 16))
        else:
            return None
        curve = np.array([(p.x, p.y) for p in to_mm.transform_vertices(points)])
        if len(curve) < 2 or np.ptp(curve, axis=0).max() < 1e-6:
            return None
        closed = closed or (len(curve) > 3 and np.linalg.norm(curve[0] - curve[-1]) < 1e-9)
        return Piece(curve, layer, closed, circle_of(curve, centre, to_mm))


def circle_of(curve, centre, to_mm):
    """Centre, radius, start angle and signed sweep of an arc whose points all lie on one circle once placed."""
    if centre is None:
        return None
    c = np.array(to_mm.transform(centre))[:2]
    radii = np.linalg.norm(curve - c, axis=1)
    if np.ptp(radii) > 1e-6 * max(radii.max(), 1.0):
        return None  # a block scaled unevenly turns the circle into an ellipse
    angles = np.unwrap(np.arctan2(curve[:, 1] - c[1], curve[:, 0] - c[0]))
    return c, radii.mean(), angles[0], angles[-1] - angles[0]


def arc_distances(points, circle):
    """The distance of each point from the arc, on the true curve."""
    c, r, start, sweep = circle
    offsets = points - c
    from_centre = np.linalg.norm(offsets, axis=1)
    if abs(sweep) >= math.tau - 1e-9:
        return np.abs(from_centre - r)
    along = ((np.arctan2(offsets[:, 1], offsets[:, 0]) - start) * np.sign(sweep)) % math.tau
    ends = [c + r * np.array([math.cos(a), math.sin(a)]) for a in (start, start + sweep)]
    to_end = np.minimum(np.linalg.norm(points - ends[0], axis=1), np.linalg.norm(points - ends[1], axis=1))
    return np.where(along <= abs(sweep) + 1e-9, np.abs(from_centre - r), to_end)


# --- The job --------------------------------------------------------------------------------------------------------


class Cut:
    def __init__(self, tool, contour_id, start):
        self.tool = tool
        self.contour_id = contour_id
        self.points = [start]
        # Where a run begins that does not go on from the one before: a contour whose kerf line falls apart in
        # rings is cut ring by ring, and the head travels between them with the beam off.
        self.rings = [0]

    def closed_polygon(self):
        """The area that the run goes round, when it ends where it starts."""
        if not hasattr(self, "_polygon"):
            closed = len(self.points) > 3 and np.linalg.norm(self.points[0] - self.points[-1]) < 1e-3
            self._polygon = Polygon(self.points).buffer(0) if closed else None
        return self._polygon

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


# --- Contours: the faces that the lines enclose ----------------------------------------------------------------


def without_copies(pieces):
    """The pieces, but for those that lie all along on pieces kept before them: closed ones first, longer first."""
    order = sorted(pieces, key=lambda p: (not p.closed, -np.linalg.norm(np.diff(p.points, axis=0), axis=1).sum()))
    lines = [LineString(p.points) for p in order]
    if not lines:
        return []
    tree = STRtree(lines)
    rank = {id(line): i for i, line in enumerate(lines)}
    kept = [False] * len(lines)
    for i, line in enumerate(lines):
        near = [o for o in tree.query(line.buffer(ON_EDGE)) if rank[id(o)] < i and kept[rank[id(o)]]]
        near = [o for o in near if o.distance(line) <= ON_EDGE]
        kept[i] = not (near and unary_union(near).buffer(ON_EDGE).contains(line))
    return [piece for piece, keep in zip(order, kept) if keep]


def snap_ends(pieces):
    """Ends that meet are made one point, and closed pieces end exactly where they start."""
    ends = []
    for piece in pieces:
        if piece.closed:
            piece.points[-1] = piece.points[0]
        else:
            ends += [(piece, 0), (piece, -1)]
    ends.sort(key=lambda e: e[0].points[e[1]][0])
    for i, (piece, at) in enumerate(ends):
        for other, other_at in ends[i + 1 :]:
            here, there = piece.points[at], other.points[other_at]
            if there[0] - here[0] > MEET:
                break
            if 0 < np.linalg.norm(there - here) <= MEET:
                other.points[other_at] = here


def bridges(pieces):
    """Straight lines across the gaps that the import's joining closes: from each end that meets no other to the
    nearest such end within the join tolerance, of another piece or of its own other end."""
    ends = []
    for index, piece in enumerate(pieces):
        if not piece.closed:
            ends += [(piece.points[0], index), (piece.points[-1], index)]
    if not ends:
        return []
    points = np.array([e[0] for e in ends])
    free = []
    for i, p in enumerate(points):
        gaps = np.linalg.norm(points - p, axis=1)
        gaps[i] = np.inf
        if gaps.min() > MEET:
            free.append(i)
    made = []
    for i in free:
        others = [j for j in free if j != i and (ends[j][1] != ends[i][1] or len(pieces[ends[i][1]].points) > 2)]
        if not others:
            continue
        gaps = [np.linalg.norm(points[j] - points[i]) for j in others]
        nearest_end = others[int(np.argmin(gaps))]
        if min(gaps) <= JOIN_TOLERANCE:
            made.append(LineString([points[i], points[nearest_end]]))
    return made


class Contour:
    """One boundary of the material: an outline, with the material inside it, or a hole."""

    def __init__(self, ring, is_hole, parent, arcs):
        points = np.array(ring.coords)[:, :2]
        keep = np.concatenate([[True], np.linalg.norm(np.diff(points, axis=0), axis=1) > 1e-4])
        points = points[keep]
        if np.linalg.norm(points[0] - points[-1]) > 1e-9:
            points = np.concatenate([points, points[:1]])
        self.points = points
        # A sliver of the noding, narrower than the sampling, has no room for a ring.
        self.polygon = Polygon() if len(points) < 4 else Polygon(points) if Polygon(points).is_valid else Polygon(points).buffer(0)
        self.is_hole = is_hole
        self.parent = parent
        self.sides = (-1,) if is_hole else (1,)
        self.arcs = arcs

    def move(self, shift):
        self.points = self.points + shift
        self.polygon = Polygon(self.points).buffer(0)
        self.low, self.high = self.points.min(axis=0), self.points.max(axis=0)
        self.arcs = [(c + shift, r, start, sweep) for c, r, start, sweep in self.arcs]

    def distances(self, points, reach):
        """The distance of each point from the drawn contour, on the true curve of its arcs, or the reach."""
        found = distances(points, self.points, reach)
        for arc in self.arcs:
            found = np.minimum(found, arc_distances(points, arc))
        return found

    def describe(self):
        low, high = self.points.min(axis=0), self.points.max(axis=0)
        kind = "hole" if self.is_hole else "outline"
        return f"{kind} at ({low[0]:.2f}, {low[1]:.2f}) {high[0] - low[0]:.2f} x {high[1] - low[1]:.2f} mm"


def faces_and_rest(pieces):
    """The contours that the pieces enclose, and what of the pieces lies on none of them."""
    if not pieces:
        return [], []
    snap_ends(pieces)
    noded = unary_union([LineString(p.points) for p in pieces] + bridges(pieces))
    faces = [f for f in polygonize(noded) if f.area > 1e-6]
    # A face inside an odd number of others is a hole, or lies in one.
    outers = [Polygon(f.exterior) for f in faces]
    tree = STRtree(outers)
    index = {id(o): i for i, o in enumerate(outers)}
    material = []
    for i, face in enumerate(faces):
        probe = face.representative_point()
        depth = sum(1 for o in tree.query(probe) if index[id(o)] != i and o.contains(probe))
        if depth % 2 == 0:
            material.append(face)
    parts = unary_union(material)
    parts = list(getattr(parts, "geoms", [parts])) if not parts.is_empty else []
    arcs = [p for p in pieces if p.circle is not None]
    arc_lines = [LineString(p.points) for p in arcs]
    arc_tree = STRtree(arc_lines) if arc_lines else None
    arc_of = {id(line): piece for line, piece in zip(arc_lines, arcs)}

    def arcs_on(ring):
        if arc_tree is None:
            return []
        zone = ring.buffer(ON_EDGE)
        return [arc_of[id(line)].circle for line in arc_tree.query(zone) if zone.contains(line)]

    contours = []
    for part in parts:
        outline = Contour(part.exterior, False, None, arcs_on(part.exterior))
        contours.append(outline)
        contours += [Contour(ring, True, outline, arcs_on(ring)) for ring in part.interiors]
    contours = [c for c in contours if c.polygon.area > 1e-6]
    edges = unary_union([LineString(c.points) for c in contours]) if contours else None
    rest = remains(noded, edges)
    return contours, rest


def remains(lines, edges):
    """The lines, but for their stretches that lie on the edges: noded with the edges, each stretch between two
    crossings lies on them all along or leaves them."""
    if lines is None or lines.is_empty:
        return []
    if edges is not None:
        zone = prep(edges.buffer(ON_EDGE, resolution=4))
        lines = unary_union([lines, edges])
        lines = [g for g in getattr(lines, "geoms", [lines]) if not zone.contains(g)]
    else:
        lines = list(getattr(lines, "geoms", [lines]))
    return [g for g in lines if isinstance(g, LineString) and g.length > SHORTEST_ENGRAVING]


# --- The verdict ----------------------------------------------------------------------------------------------------


class Fault(Exception):
    """A fault of the whole drawing, which ends its judgement."""

    def __init__(self, kind, text):
        super().__init__(text)
        self.kind = kind


class Finding:
    """A fault of one thing: a contour, a cut or an engraving. `names` tells whether a named place names it."""

    def __init__(self, kind, text, names):
        self.kind = kind
        self.text = text
        self.names = names


def named_by_contour(contour, contours):
    def names(place):
        if contour.distances(np.array([place]), NAMED_REACH)[0] < NAMED_REACH:
            return True
        around = [c for c in contours if c.polygon.contains(Point(*place))]
        return bool(around) and min(around, key=lambda c: c.polygon.area) is contour
    return names


def named_by_run(run, runs):
    def names(place):
        if distances(np.array([place]), run.along(), NAMED_REACH)[0] < NAMED_REACH:
            return True
        around = [r for r in runs if r.closed_polygon() is not None and r.closed_polygon().contains(Point(*place))]
        return bool(around) and min(around, key=lambda r: r.closed_polygon().area) is run
    return names


def named_near(geometry):
    return lambda place: geometry.distance(Point(*place)) < NAMED_REACH


def named_by_entity(line, entities):
    """A drawn line is named where it is, or where the entity that it is a stretch of is: a warning names two
    crossing contours at one of their crossings."""
    def names(place):
        if line.distance(Point(*place)) < NAMED_REACH:
            return True
        own = [e for e in entities.query(line) if e.buffer(ON_EDGE).contains(line)]
        return any(e.distance(Point(*place)) < NAMED_REACH for e in own)
    return names


def fmt(vector):
    return " x ".join(f"{v:.3f}" for v in vector)


def placement(contours, cuts, half, outlines=()):
    """How the import moved the drawing. It moves all of it by one shift: of those that lay a corner of a large
    contour's kerf line, or of a large closed entity's, onto that of a cut of about its size, the one that, fitted,
    lays most cuts on kerf lines."""
    boxes = [(c.points.min(axis=0) - half, c.points.max(axis=0) + half) for c in contours]
    cut_boxes = [(c.points.min(axis=0), c.points.max(axis=0)) for c in cuts]
    candidates = []
    largest = [sorted(((c.points.min(axis=0) - half, c.points.max(axis=0) + half) for c in group),
                      key=lambda b: -np.prod(b[1] - b[0]))[:3] for group in (contours, outlines)]
    for low, high in largest[0] + largest[1]:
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
    largest = sorted(list(contours) + list(outlines), key=lambda c: -c.polygon.area)[:4]
    # A contour narrower than the kerf has no kerf line to fit.
    kerf_lines = [c.polygon.buffer(c.sides[0] * half, resolution=16) for c in largest]
    lines = [np.concatenate(rings_of(line)) for line in kerf_lines if not line.is_empty]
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


def engraving_placement(drawn, runs):
    """Without a contour to cut, the drawing is placed by what is engraved: of the shifts that lay a long drawn
    line's box onto that of an engraving of its size, the one that lays most engravings on drawn lines."""
    lines = unary_union(drawn)
    near = prep(lines.buffer(TOLERANCE, resolution=4))
    samples = np.concatenate([r.along()[:: max(1, len(r.along()) // 100)] for r in runs])
    best, most = None, -1.0
    chains = linemerge(MultiLineString(drawn))
    boxes = [(np.array(g.coords)[:, :2].min(axis=0), np.array(g.coords)[:, :2].max(axis=0)) for g in getattr(chains, "geoms", [chains])]
    run_boxes = [(r.points.min(axis=0), r.points.max(axis=0)) for r in runs]
    # The whole drawing is moved as one, to the corner of the whole job.
    whole = np.min([b[0] for b in boxes], axis=0), np.max([b[1] for b in boxes], axis=0)
    boxes = sorted(boxes, key=lambda b: -np.prod(b[1] - b[0] + 1e-3))[:3] + [whole]
    run_boxes.append((np.min([b[0] for b in run_boxes], axis=0), np.max([b[1] for b in run_boxes], axis=0)))
    for low, high in boxes:
        for run_low, run_high in run_boxes:
            if np.abs((run_high - run_low) - (high - low)).max() < 0.5:
                shift = run_low - low
                share = vectorized.contains(near, samples[:, 0] - shift[0], samples[:, 1] - shift[1]).mean()
                if share > most:
                    best, most = shift, share
    if best is None:
        raise Fault("size", "no engraving has the size of a drawn line")
    return best


def text_placement(extents, runs):
    """With nothing but texts, the drawing is placed by their middle; the fonts differ too much for more."""
    drawn = unary_union(extents).bounds
    engraved = np.min([r.points.min(axis=0) for r in runs], axis=0), np.max([r.points.max(axis=0) for r in runs], axis=0)
    drawn_size, engraved_size = np.hypot(drawn[2] - drawn[0], drawn[3] - drawn[1]), np.linalg.norm(engraved[1] - engraved[0])
    if not 0.5 < engraved_size / max(drawn_size, 1e-9) < 2.0:
        raise Fault("size", f"the engraved texts span {engraved_size:.3f} mm across, the drawn ones {drawn_size:.3f} mm")
    return (engraved[0] + engraved[1]) / 2 - np.array([drawn[0] + drawn[2], drawn[1] + drawn[3]]) / 2


def judge_contour(contour, cut, half):
    """Why the cut is not the contour's kerf line, or nothing."""
    side = contour.sides[0]
    offset = contour.polygon.buffer(side * half, resolution=64)
    mitred = contour.polygon.buffer(side * half, join_style=2, mitre_limit=MITRE_LIMIT)
    # Where the part is narrower than the kerf, its kerf line falls apart in rings, with nothing between them.
    kerf_line = rings_of(offset) if not offset.is_empty else None
    # Along the cut: on the kerf line, that is at half a kerf from the drawn contour, on its side; or in the
    # corner between a round and a mitred join.
    along = cut.along()
    reach = MITRE_LIMIT * half + 1
    from_drawn = contour.distances(along, reach)
    area = prep(contour.polygon)
    inside = np.array([area.contains(Point(*p)) for p in along[:: max(1, len(along) // 50)]])
    if side * (1 if inside.mean() > 0.5 else -1) > 0 and np.median(from_drawn) > half / 2:
        return f"{contour.describe()}: kerf on the wrong side"
    # On the kerf line is at half a kerf from the drawn contour, on the kerf's side of it.
    on_side = vectorized.contains(contour.polygon, along[:, 0], along[:, 1]) == (side < 0)
    near_line = np.where(on_side, np.abs(from_drawn - half), from_drawn + half)
    strays = near_line > TOLERANCE
    if strays.any():
        zone = prep(mitred.symmetric_difference(offset).buffer(TOLERANCE))
        for at in np.flatnonzero(strays):
            p = along[at]
            if from_drawn[at] >= half - TOLERANCE and from_drawn[at] <= MITRE_LIMIT * half + TOLERANCE and zone.contains(Point(*p)):
                continue
            what = "into the part" if not on_side[at] or from_drawn[at] < half - TOLERANCE else "beyond its kerf line"
            return f"{contour.describe()}: cut {what} at ({p[0]:.3f}, {p[1]:.3f}), {near_line[at]:.3f} mm off"
    # Along the drawing: nothing left uncut.
    drawn = densify(contour.points)
    expected = distances_to_rings(drawn, kerf_line, reach) if kerf_line is not None else np.zeros(len(drawn))
    # A mitre that runs into another stretch of the cut ends farther out than a round join would, and leaves a
    # little more in the mouth of a slot narrower than the kerf.
    if not mitred.is_empty:
        expected = np.maximum(expected, distances_to_rings(drawn, rings_of(mitred), reach))
    got = distances(drawn, along, reach)
    left = np.flatnonzero(got > expected + TOLERANCE)
    if len(left):
        p = drawn[left[0]]
        return f"{contour.describe()}: left uncut near ({p[0]:.3f}, {p[1]:.3f}), the cut {got[left[0]]:.3f} mm away"
    return None


def belongs(contour, cut, half):
    """Most of the cut runs at half a kerf from the contour, on either side."""
    reach = MITRE_LIMIT * half + 1
    if np.any(cut.low < contour.low - reach) or np.any(cut.high > contour.high + reach):
        return False
    along = cut.along()
    gaps = contour.distances(along[:: max(1, len(along) // 300)], 1.0)
    return np.mean(np.abs(gaps - half) < max(0.05, 3 * TOLERANCE)) > 0.5


def where(points):
    p = points[0]
    return f"({p[0]:.3f}, {p[1]:.3f})"


def judge_engraving(drawn, texts, runs, findings, entities):
    """Every engraving on a drawn line, or in a text; every drawn line engraved."""
    lines = unary_union(drawn) if drawn else None
    near_drawn = prep(lines.buffer(TOLERANCE, resolution=4)) if lines is not None else None
    in_text = prep(unary_union(texts)) if texts else None
    for run in runs:
        along = run.along()
        off = np.ones(len(along), bool)
        if near_drawn is not None:
            off &= ~vectorized.contains(near_drawn, along[:, 0], along[:, 1])
        if in_text is not None:
            off &= ~vectorized.contains(in_text, along[:, 0], along[:, 1])
        if off.any():
            p = along[np.flatnonzero(off)][:1]
            findings.append(Finding("engraving", f"an engraving at {where(p)} follows no drawn line", named_by_run(run, runs)))
    # A text is engraved in the fonts of this computer, so only where it is, not its shape, is judged.
    for text in texts:
        if not any(vectorized.contains(text, r.points[:, 0], r.points[:, 1]).any() for r in runs):
            low = text.bounds
            findings.append(Finding("engraving", f"the text at ({low[0]:.3f}, {low[1]:.3f}) is not engraved", named_near(text)))
    if not drawn:
        return
    engraved = prep(unary_union([LineString(r.along()) for r in runs]).buffer(TOLERANCE, resolution=4)) if runs else None
    for line in drawn:
        points = densify(np.array(line.coords)[:, :2])
        missed = np.ones(len(points), bool) if engraved is None else ~vectorized.contains(engraved, points[:, 0], points[:, 1])
        if missed.any():
            p = points[np.flatnonzero(missed)][:1]
            findings.append(Finding("engraving", f"the drawn line at {where(p)}, {line.length:.2f} mm long, is not engraved", named_by_entity(line, entities)))


def drawn_outlines(flat):
    """The outlines of the closed entities of the drawing, each on its own."""
    found = []
    for path in flat.paths + [[p] for p in flat.pieces if len(p.points) > 3]:
        if path[0].layer in NOT_CUT_LAYERS:
            continue
        ends = [piece.points[i] for piece in path for i in (0, -1)]
        if len(path) == 1 and np.linalg.norm(ends[0] - ends[1]) > JOIN_TOLERANCE:
            continue
        lines = [LineString(piece.points) for piece in path]
        if np.linalg.norm(ends[-1] - ends[0]) > 0:
            lines.append(LineString([ends[-1], ends[0]]))
        for face in polygonize(unary_union(lines)):
            if face.area > 1e-6:
                found.append(Contour(face.exterior, False, None, []))
    return [c for c in found if c.polygon.area > 1e-6]


def judge(drawing, job_text, half):
    """The findings on the job of a drawing, and what was judged."""
    document, scale = read_drawing(drawing)
    flat = Flattener(document, scale)
    to_cut = without_copies([p for p in flat.pieces if p.layer not in NOT_CUT_LAYERS])
    contours, rest = faces_and_rest(to_cut)
    # On the Engrave layer, open pieces on a cut edge are cut, not engraved; closed ones are engraved whole.
    edges = unary_union([LineString(c.points) for c in contours]) if contours else None
    engrave_layer = without_copies([p for p in flat.pieces if p.layer == ENGRAVE_LAYER])
    open_ones = unary_union([LineString(p.points) for p in engrave_layer if not p.closed]) if engrave_layer else None
    drawn = rest + remains(open_ones, edges) + [LineString(p.points) for p in engrave_layer if p.closed]
    runs = read_job(job_text)
    cuts = [r for r in runs if r.tool == CUT]
    engravings = [r for r in runs if r.tool == ENGRAVE]
    if not contours and not drawn and not cuts and not engravings:
        return [], "nothing to cut or engrave, and nothing cut or engraved"
    if contours and cuts:
        # Closed pieces that cross one another make one contour, but are cut each on its own: the import's
        # shift is found from them as well.
        shift = placement(contours, cuts, half, drawn_outlines(flat))
    elif (contours or drawn) and engravings:
        shift = engraving_placement([LineString(p.points) for p in to_cut + engrave_layer], engravings)
    elif contours or drawn:
        what = f"none of its {len(contours)} contours is cut" if contours else "nothing of it is engraved"
        raise Fault("no cut", what)
    elif flat.texts and engravings:
        shift = text_placement(flat.text_extents, engravings)
    else:
        shift = np.zeros(2)
    for contour in contours:
        contour.move(shift)
    drawn = [LineString(np.array(g.coords)[:, :2] + shift) for g in drawn]
    texts = [Polygon(np.array(t.exterior.coords) + shift) for t in flat.texts]
    for run in runs:
        run.low, run.high = run.points.min(axis=0), run.points.max(axis=0)

    findings = []
    owner = {}
    for contour in sorted(contours, key=lambda c: c.polygon.area):
        names = named_by_contour(contour, contours)
        candidates = [i for i, cut in enumerate(cuts) if belongs(contour, cut, half)]
        if not candidates:
            findings.append(Finding("missing", f"{contour.describe()} is not cut", names))
            continue
        if len(candidates) > 1:
            findings.append(Finding("twice", f"{contour.describe()} is cut {len(candidates)} times", names))
        for i in candidates:
            owner.setdefault(i, contour)
        problem = judge_contour(contour, cuts[candidates[0]], half)
        if problem:
            findings.append(Finding("shape", problem, names))
        contour.cut_at = candidates[0]
    for i, cut in enumerate(cuts):
        if i not in owner:
            findings.append(Finding("stray", f"a cut from {where(cut.points)}, {np.linalg.norm(np.diff(cut.points, axis=0), axis=1).sum():.2f} mm long, belongs to no drawn contour", named_by_run(cut, cuts)))
    for contour in contours:
        outline = contour.parent
        if contour.is_hole and hasattr(contour, "cut_at") and hasattr(outline, "cut_at") and contour.cut_at > outline.cut_at:
            findings.append(Finding("order", f"{contour.describe()} is cut after the outline that holds it", named_by_contour(contour, contours)))
    entities = [MultiLineString([p.points + shift for p in path]) for path in flat.paths]
    in_paths = {id(p) for path in flat.paths for p in path}
    entities += [LineString(p.points + shift) for p in flat.pieces if id(p) not in in_paths]
    judge_engraving(drawn, texts, engravings, findings, STRtree(entities) if entities else STRtree([Point(0, 0)]))
    return findings, f"{len(contours)} contours cut and {len(drawn)} lines engraved as drawn"


def places_in(told):
    return [(float(x), float(y)) for x, y in PLACE.findall(told)]


def verdict(line, kerf):
    """The judgement of one drawing: its kind, ok, told or fault, and the reason."""
    logging.disable()
    warnings.simplefilter("ignore")
    drawing, job, messages = line.rstrip("\n").split("\t")
    told = Path(messages).read_text(errors="replace")
    source = Path(drawing)
    if source.suffix.lower() == ".dwg":
        source = source.with_suffix(".dxf")  # its twin, for ezdxf reads no DWG
    try:
        if job == "-":
            raise Fault("no job", "no job was made")
        findings, what = judge(str(source), Path(job).read_text(errors="replace"), kerf / 2)
    except Fault as fault:
        excuse = next((e for e in EXCUSES.get(fault.kind, ()) if e in told), None)
        if excuse:
            return drawing, "told", f'{fault} (the user read "{excuse}")'
        return drawing, "fault", str(fault)
    except Exception as error:  # the judge's own reader gave up
        return drawing, "unread", f"{type(error).__name__}: {error}"
    places = places_in(told)
    unexcused = [f for f in findings if not any(f.names(place) for place in places)]
    if unexcused:
        more = f" (and {len(unexcused) - 1} more)" if len(unexcused) > 1 else ""
        return drawing, "fault", unexcused[0].text + more
    if findings:
        return drawing, "told", f"{findings[0].text}, and {len(findings) - 1} more, each named to the user" if len(findings) > 1 else f"{findings[0].text}, named to the user"
    return drawing, "ok", what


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
