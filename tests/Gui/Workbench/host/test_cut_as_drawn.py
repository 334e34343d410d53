"""The judge of saved jobs, held against jobs written here by hand, good ones and ones with a fault planted in them.

Each case is a small drawing, written with ezdxf, a job text in inches as the machine reads it, and what the user was
told; the judge must find the fault, or pass the good job. Exits with 0 when every case is judged as expected.
"""
import math
import sys
import tempfile
from pathlib import Path

import ezdxf

sys.path.insert(0, str(Path(__file__).resolve().parent))
import cut_as_drawn  # noqa: E402

KERF = 0.2032  # mm
HALF = KERF / 2
# The drawing lies away from the origin; the import moves it there, and the judge must find the shift.
AWAY = (100.0, 50.0)


def drawing(folder, name, draw):
    document = ezdxf.new("R2000", units=4)
    space = document.modelspace()
    draw(space, lambda x, y: (x + AWAY[0], y + AWAY[1]))
    path = Path(folder) / f"{name}.dxf"
    document.saveas(path)
    return path


def plate_with_a_hole_and_a_line(space, at):
    """A plate of 40 x 30 mm, a round hole of 10 mm in it, and a line across it to engrave."""
    space.add_lwpolyline([at(0, 0), at(40, 0), at(40, 30), at(0, 30)], close=True)
    space.add_circle(at(20, 15), 5)
    space.add_line(at(5, 25), at(35, 25))


def plate_with_a_side_drawn_twice(space, at):
    plate_with_a_hole_and_a_line(space, at)
    space.add_line(at(0, 0), at(20, 0))


def square_with_a_line_out_of_its_corner_written_first(space, at):
    space.add_line(at(20, 20), at(30, 30))
    for a, b in (((0, 0), (20, 0)), ((20, 0), (20, 20)), ((20, 20), (0, 20)), ((0, 20), (0, 0))):
        space.add_line(at(*a), at(*b))


def large_circle(space, at):
    space.add_circle(at(200, 200), 200)


class Job:
    """A job text: moves in millimetres, written in inches."""

    def __init__(self):
        self.lines = ["start_plot CYCLE_START", "0.20000 SPU", "0 PU"]
        self.contour = 1000

    def tool(self, number):
        self.lines.append(f"{number} tool_change")

    def run(self, points):
        self.contour += 1
        self.lines += [self.move(points[0]), f"{self.contour} 0.0 231 set_port_ex ` Contour ID", "1 PD"]
        self.lines += [self.move(p) for p in points[1:]] + ["1 PU"]

    def circle(self, centre, radius):
        self.contour += 1
        start = (centre[0] + radius, centre[1])
        inch = [v / 25.4 for v in (*centre, radius)]
        self.lines += [self.move(start), f"{self.contour} 0.0 231 set_port_ex ` Contour ID", "1 PD"]
        self.lines += [f"{inch[0]:.5f} {inch[1]:.5f} {inch[2]:.5f} 0.00000 360.00000 R", "1 PU"]

    @staticmethod
    def move(point):
        return f"{point[0] / 25.4:.5f} {point[1] / 25.4:.5f} AC"

    def text(self):
        return "\n".join(self.lines + ["end_plot"]) + "\n"


def box(low_x, low_y, high_x, high_y):
    return [(low_x, low_y), (high_x, low_y), (high_x, high_y), (low_x, high_y), (low_x, low_y)]


def plate_job(hole=True, line=True, stray=False, edge=False, hole_last=False, outline_twice=False):
    job = Job()
    job.tool(1)
    if hole and not hole_last:
        job.circle((20, 15), 5 - HALF)
    if stray:
        job.run([(0, 15), (40, 15)])
    for _ in range(2 if outline_twice else 1):
        job.run(box(-HALF, -HALF, 40 + HALF, 30 + HALF))
    if hole_last:
        job.circle((20, 15), 5 - HALF)
    if line or edge:
        job.tool(2)
    if line:
        job.run([(5, 25), (35, 25)])
    if edge:
        job.run([(0, 0), (20, 0)])
    return job.text()


def square_job(cut):
    job = Job()
    if cut:
        job.tool(1)
        job.run(box(-HALF, -HALF, 20 + HALF, 20 + HALF))
        job.tool(2)
        job.run([(20, 20), (30, 30)])
    else:
        job.tool(2)
        job.run([(30, 30), (20, 20), (0, 20), (0, 0), (20, 0), (20, 20)])
    return job.text()


def circle_job(radius=None, chords=None):
    job = Job()
    job.tool(1)
    if chords:
        job.run([(200 + (200 + HALF) * math.cos(a), 200 + (200 + HALF) * math.sin(a))
                 for a in (2 * math.pi * i / chords for i in range(chords + 1))])
    else:
        job.circle((200, 200), radius or 200 + HALF)
    return job.text()


HOLE_WARNING = "box Warning: 1 hole narrower than the kerf is not cut: at (20.00, 15.00)."
# Case name, drawing, job text (None: no job made), what the user read, the verdict, a word of its reason.
CASES = [
    ("a plate cut and engraved as drawn", plate_with_a_hole_and_a_line, plate_job(), "", "ok", "2 contours"),
    ("a stray cut straight across the plate", plate_with_a_hole_and_a_line, plate_job(stray=True), "", "fault",
     "belongs to no drawn contour"),
    ("the hole cut after the plate", plate_with_a_hole_and_a_line, plate_job(hole_last=True), "", "fault",
     "cut after the outline"),
    ("the plate cut twice", plate_with_a_hole_and_a_line, plate_job(outline_twice=True), "", "fault",
     "is cut 2 times"),
    ("the engraving left out", plate_with_a_hole_and_a_line, plate_job(line=False), "", "fault", "not engraved"),
    ("a side drawn twice is cut, not engraved", plate_with_a_side_drawn_twice, plate_job(), "", "ok", "2 contours"),
    ("a side drawn twice engraved along the cut", plate_with_a_side_drawn_twice, plate_job(edge=True), "",
     "fault", "follows no drawn line"),
    ("a square whose corner line is written first, cut", square_with_a_line_out_of_its_corner_written_first,
     square_job(cut=True), "", "ok", "1 contours"),
    ("a square whose corner line is written first, engraved round", square_with_a_line_out_of_its_corner_written_first,
     square_job(cut=False), "", "fault", "is not cut"),
    ("a hole left out, the user told where", plate_with_a_hole_and_a_line, plate_job(hole=False), HOLE_WARNING,
     "told", "named to the user"),
    ("a hole left out, the user told of another place", plate_with_a_hole_and_a_line, plate_job(hole=False),
     HOLE_WARNING.replace("(20.00, 15.00)", "(35.00, 5.00)"), "fault", "is not cut"),
    ("a hole left out, the user told of no place", plate_with_a_hole_and_a_line, plate_job(hole=False),
     "box Warning: 1 hole narrower than the kerf is not cut.", "fault", "is not cut"),
    ("a large circle cut on its kerf line", large_circle, circle_job(), "", "ok", "1 contours"),
    ("a large circle cut 0.05 mm too large", large_circle, circle_job(radius=200 + HALF + 0.05), "", "fault",
     "beyond its kerf line"),
    ("a large circle cut as chords 0.05 mm inside it", large_circle, circle_job(chords=140), "", "fault",
     "into the part"),
    ("no job, and the user told why", plate_with_a_hole_and_a_line, None, "box Out of bounds", "told", "no job"),
    ("no job, and nothing said", plate_with_a_hole_and_a_line, None, "", "fault", "no job"),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for number, (name, draw, job, told, kind, reason) in enumerate(CASES):
            path = drawing(folder, f"{number}", draw)
            messages = Path(folder) / f"{number}.txt"
            messages.write_text(told)
            job_file = "-"
            if job is not None:
                job_file = Path(folder) / f"{number}.qvj"
                job_file.write_text(job)
            _, got, why = cut_as_drawn.verdict(f"{path}\t{job_file}\t{messages}\n", KERF)
            if got != kind or reason not in why:
                failures.append(f"{name}: judged {got} ({why}), expected {kind} ({reason})")
    for failure in failures:
        print(failure)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases judged as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
