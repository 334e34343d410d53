"""Compares imported curves with what ezdxf finds in the same drawings.

Arguments: pairs of a drawing and a file of our curves, one per line as "x y x y ..." in millimetres.
Prints one line for each drawing that differs, and last the number of drawings that were compared.
"""
import io
import logging
import sys

import ezdxf
import numpy as np
from ezdxf import recover
from ezdxf.math import Matrix44, closed_uniform_bspline

TOLERANCE = 0.02  # mm
SAGITTA = 0.001  # mm, of ezdxf's flattening
ELLIPSE_STEP = 0.01  # radians: the finest step of our chords, which is too coarse for ellipses of several metres
SPLINE_FRAME_POINT = 16


def spline_of(entity):
    """ezdxf has to be told of a periodic spline that lists each knot interval once."""
    if len(entity.knots) == len(entity.control_points) + 1:
        return closed_uniform_bspline(entity.control_points, entity.dxf.degree + 1, entity.weights or None)
    return entity.construction_tool()


class Flattener:
    def __init__(self, document):
        self.curves = []
        self.tolerance = TOLERANCE
        units = document.header.get("$INSUNITS", 0) if document.stated_units else 0
        self.walk(document.modelspace(), Matrix44.scale({4: 1.0, 5: 10.0}.get(units, 25.4)))

    def walk(self, entities, to_mm):
        for entity in entities:
            kind = entity.dxftype()
            if kind == "INSERT":
                for copy in entity.multi_insert() if entity.mcount > 1 else [entity]:
                    self.walk(copy.block() or [], copy.matrix44() @ to_mm)
            elif entity.dxf.get("transparency") == 0x02000000:
                continue
            elif kind == "LWPOLYLINE":
                self.walk(entity.virtual_entities(), to_mm)
            elif kind == "POLYLINE" and (entity.is_2d_polyline or entity.is_3d_polyline):
                entity.vertices[:] = [v for v in entity.vertices if not v.dxf.flags & SPLINE_FRAME_POINT]
                self.walk(entity.virtual_entities(), to_mm)
            else:
                self.add(entity, kind, to_mm)

    def add(self, entity, kind, to_mm):
        scale = max(axis.magnitude for axis in (to_mm.ux, to_mm.uy, to_mm.uz))
        if kind == "LINE":
            points = [entity.dxf.start, entity.dxf.end]
        elif kind in ("CIRCLE", "ARC") and entity.dxf.radius >= 1e-6:
            points = entity.flattening(min(SAGITTA / scale, entity.dxf.radius / 10))
        elif kind == "ELLIPSE":
            points = entity.flattening(SAGITTA / scale, 32)
            chord_error = entity.dxf.major_axis.magnitude * scale * ELLIPSE_STEP**2 / 8
            self.tolerance = max(self.tolerance, TOLERANCE / 2 + chord_error)
        elif kind == "SPLINE" and len(entity.control_points) > 1:
            points = spline_of(entity).flattening(SAGITTA / scale, 16)
        else:
            return
        curve = np.array([(p.x, p.y) for p in to_mm.transform_vertices(points)])
        if len(curve) > 1 and np.ptp(curve, axis=0).max() > 1e-6 * scale:
            self.curves.append(curve)


def segments_of(curves):
    return np.concatenate([np.stack([c[:-1], c[1:]], axis=1) for c in curves] or [np.empty((0, 2, 2))])


def stray_point(points, segments, tolerance):
    """A point that is farther than the tolerance from every segment, or None."""
    near = (segments.max(axis=1) >= points.min(axis=0) - tolerance) & (segments.min(axis=1) <= points.max(axis=0) + tolerance)
    segments = segments[near.all(axis=1)]
    if len(segments) == 0:
        return points[0]
    if len(points) > 32:
        points = points[np.argsort(points[:, np.ptp(points, axis=0).argmax()])]
        stray = stray_point(points[: len(points) // 2], segments, tolerance)
        return stray if stray is not None else stray_point(points[len(points) // 2 :], segments, tolerance)
    chords = segments[:, 1] - segments[:, 0]
    offsets = points[:, None] - segments[:, 0]
    along = np.clip((offsets * chords).sum(axis=2) / np.maximum((chords**2).sum(axis=1), 1e-30), 0, 1)
    distances = np.linalg.norm(offsets - along[..., None] * chords, axis=2).min(axis=1)
    return points[distances.argmax()] if distances.max() > tolerance else None


def difference(ours, theirs, tolerance):
    for name, source, target in (("our", ours, theirs), ("ezdxf's", theirs, ours)):
        points = np.concatenate([source[:, 0] * (1 - t) + source[:, 1] * t for t in (0, 0.5, 1)])
        stray = stray_point(points, target, tolerance) if len(points) else None
        if stray is not None:
            return f"{name} point ({stray[0]:.4f}, {stray[1]:.4f}) has no counterpart"
    return None


def read(path):
    with open(path, "rb") as file:
        content = file.read()
    try:
        if b"HEADER" not in content and b"AcDbEntity" in content:
            # Taking the file for R12, ezdxf would lose the flags and degrees of the later entity kinds.
            header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
            document = ezdxf.read(io.StringIO(header + content.decode("latin-1"), newline=None))
        else:
            document = ezdxf.readfile(path)
    except (ezdxf.DXFError, IOError):
        document, _ = recover.readfile(path)
    document.stated_units = b"$INSUNITS" in content  # ezdxf makes up a header where there is none
    return document


def main(arguments):
    logging.disable()
    compared = 0
    for drawing, curve_file in zip(arguments[::2], arguments[1::2]):
        try:
            document = read(drawing)
        except Exception:
            continue
        theirs = Flattener(document)
        with open(curve_file) as lines:
            ours = [np.array(line.split(), dtype=float).reshape(-1, 2) for line in lines]
        problem = difference(segments_of(ours), segments_of(theirs.curves), theirs.tolerance)
        if problem:
            print(f"{drawing}: {problem}")
        compared += 1
    print(compared)


main(sys.argv[1:])
