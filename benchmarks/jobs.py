#!/usr/bin/python3
"""jobs.py MODULE OUT [SAMPLES] [--against EARLIER]: keeps what the job of each benchmark plate and sample drawing is.

Every drawing goes the unattended road of ./run (examples/make-job) in a new profile; the 2,000-hole plate also
goes the benchmark's road, waits included, and its job is saved once more after them. Into OUT/<drawing>/ go
the entries that the workbench writes into the project and what the user was told. With --against, the
folder is compared with one kept earlier, from other code, and every difference is listed: a change that
is to make the workbench faster must leave them all alone.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import drawings

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
PLATES = (1000, 2000, 4000, 8000)
# FreeCAD's own entries hold the time of saving and fresh identifiers.
HOST_ENTRIES = ("Document.xml", "GuiDocument.xml")
# Two FreeCADs at a time: each takes a gigabyte or more on the larger plates.
AT_ONCE = 2


def keep_entries(project, out):
    out.mkdir(parents=True, exist_ok=True)
    if not project.exists():
        return
    with zipfile.ZipFile(project) as archive:
        for name in archive.namelist():
            if name not in HOST_ENTRIES and not name.startswith(("PartShape", "Shape")) and not name.endswith(".brp"):
                (out / name.replace("/", "_")).write_bytes(archive.read(name))


def make_job(module, drawing, out):
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        subprocess.run([ROOT / "tools/new-profile", scratch / "profile", module], check=True)
        project = scratch / "job.kest"
        told = subprocess.run([ROOT / "examples/make-job", scratch / "profile", module, drawing, project],
                              env={**os.environ, "DISPLAY": "", "HOME": str(scratch)},
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace")
        keep_entries(project, out)
        (out / "told.txt").write_text(f"{told.returncode}\n{told.stdout}{told.stderr}".replace(str(scratch), "SCRATCH"))


def benchmark_road(module, scratch, out):
    """The scenario that benchmarks/run times, with the job saved once more after the operator's edits."""
    profile = scratch / "plate-profile"
    subprocess.run([ROOT / "tools/new-profile", profile, module], check=True)
    subprocess.run([ROOT / "tools/offscreen", ROOT / "tools/freecad-in-profile", profile, module, HERE / "in_host.py"],
                   env=dict(os.environ, HOME=str(profile), CINDRAL_SCENARIO="plate", CINDRAL_SCRATCH=str(scratch),
                            CINDRAL_SAVE_AFTER_EDITS="1"),
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = json.loads((scratch / "result.json").read_text()) if (scratch / "result.json").exists() else {"error": "none"}
    (out / "benchmark-road").mkdir(parents=True, exist_ok=True)
    (out / "benchmark-road" / "told.txt").write_text(f"The scenario failed: {result['error']}" if "error" in result else "ok\n")
    for saved in ("job", "edited", "reopened", "moved"):
        keep_entries(scratch / f"{saved}.kest", out / "benchmark-road" / saved)


def differences(earlier, now):
    """Every file that is in one folder only, or whose bytes differ."""
    files = {side: {path.relative_to(side) for path in side.rglob("*") if path.is_file()} for side in (earlier, now)}
    listed = [f"only in {side}: {name}" for side, other in ((earlier, now), (now, earlier))
              for name in sorted(files[side] - files[other])]
    listed += [f"differs: {name}" for name in sorted(files[earlier] & files[now])
               if (earlier / name).read_bytes() != (now / name).read_bytes()]
    return listed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("module", type=Path)
    parser.add_argument("out", type=Path)
    parser.add_argument("samples", type=Path, nargs="?",
                        default=os.environ.get("CINDRAL_SAMPLES", ROOT.parent / "shared" / "samples"))
    parser.add_argument("--against", type=Path)
    parser.add_argument("--only", help="only drawings whose path holds this text")
    parser.add_argument("--at-once", type=int, default=AT_ONCE, help="FreeCADs at a time")
    arguments = parser.parse_args()
    module, out = arguments.module.resolve(), arguments.out.resolve()
    shutil.rmtree(out, ignore_errors=True)
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        roads = []
        for holes in PLATES:
            plate = scratch / f"plate{holes}.dxf"
            plate.write_text(drawings.plate(holes))
            roads.append((plate, out / "plates" / plate.name))
        samples = arguments.samples.resolve()
        roads += [(drawing, out / "samples" / drawing.relative_to(samples))
                  for drawing in sorted(samples.rglob("*")) if drawing.suffix.lower() in (".dxf", ".dwg")]
        if arguments.only:
            roads = [road for road in roads if arguments.only in str(road[0])]
        with ThreadPoolExecutor(arguments.at_once) as pool:
            waiting = [pool.submit(make_job, module, *road) for road in roads]
            if not arguments.only:
                waiting.append(pool.submit(benchmark_road, module, scratch, out / "plates" / "plate2000.dxf"))
            for done in waiting:
                done.result()
    print(f"{len(roads)} drawings kept in {out}")
    if arguments.against:
        listed = differences(arguments.against.resolve(), out)
        print("\n".join(listed) or "Every job is as it was.")
        return 1 if listed else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
