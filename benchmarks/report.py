"""report.py BUILD [NAME...]: runs the benchmarks, or those named, and prints each ratio with its bound."""
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

import drawings

HERE = Path(__file__).resolve().parent
TOOLS = HERE.parent / "tools"
HOLES = 2000
MEGABYTE = 1e6


class Bench:
    def __init__(self, build, scratch):
        self.build, self.scratch = build, scratch
        self.all_hold = True
        for holes in (1000, HOLES, 4000):
            (scratch / f"plate{holes}.dxf").write_text(drawings.plate(holes))
        (scratch / "raster.dxf").write_text(drawings.full_bed_raster())

    def in_host(self, scenario, **variables):
        """Each scenario gets a new FreeCAD, with a new profile, on a display of its own."""
        profile, module = self.scratch / scenario, self.build / "Mod" / "Cindral"
        subprocess.run([TOOLS / "new-profile", profile, module], check=True)
        if scenario == "floor":
            module = profile / "no-module"
            settings = profile / "user.cfg"
            settings.write_text(settings.read_text().replace("CindralWorkbench", "PartWorkbench"))
        answer = self.scratch / "result.json"
        answer.unlink(missing_ok=True)
        host = subprocess.run(
            [TOOLS / "offscreen", TOOLS / "freecad-in-profile", profile, module, HERE / "in_host.py"],
            env=dict(os.environ, HOME=profile, CINDRAL_SCENARIO=scenario, CINDRAL_SCRATCH=self.scratch, **variables),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        result = json.loads(answer.read_text()) if answer.exists() else {"error": host.stdout[-2000:]}
        if "error" in result:
            sys.exit(f"The scenario '{scenario}' failed:\n{result['error']}")
        return result

    def host_free(self, name):
        """The runs whose names begin so: the smaller input, then the larger."""
        program = self.build / "benchmarks" / "host_free_benchmarks"
        output = subprocess.check_output([program, f"--benchmark_filter=^{name}/", "--benchmark_format=json"],
                                         env=dict(os.environ, CINDRAL_DRAWINGS=self.scratch))
        runs = json.loads(output)["benchmarks"]
        for run in runs:
            if run.get("error_occurred"):
                sys.exit(f"{run['name']} failed: {run['error_message']}")
        return runs

    def ratio(self, title, value, bound):
        self.all_hold &= value <= bound
        print(f"\n{title}: {value:.2f} (at most {bound}){'' if value <= bound else '  OUT OF BOUNDS'}")


def detail(name, text):
    print(f"    {name:<40}{text}", flush=True)


def against_floor(bench):
    ours = bench.in_host("plate")
    if ours.pop("cuts") != HOLES + 1:
        sys.exit("The job does not cut every contour.")
    objects = ours.pop("objects")
    floor = bench.in_host("floor", CINDRAL_OBJECTS=str(objects))
    steps = {name: ours.pop(name) for name in ("import", "accept", "make")}
    bench.ratio(f"Import, Accept and Make for {HOLES} holes, against the host's floor",
                sum(steps.values()) / (floor["create"] + floor["save"]), 1.5)
    detail(", ".join(steps), " + ".join(f"{seconds:.2f}" for seconds in steps.values()) + " s")
    detail(f"floor: create {objects} objects, save", f"{floor['create']:.2f} + {floor['save']:.2f} s")
    for name in ("close", "reopen"):
        detail(name, f"{ours.pop(name):.2f} s, floor {floor[name]:.2f} s")
    del ours["peak"]
    for name, seconds in ours.items():
        detail(name, f"{seconds:.2f} s, {seconds / steps['import']:.0%} of the import")


def own_share(bench):
    stages = ("read", "join", "sort", "offset", "check", "write", "estimate")
    small, large = runs = bench.host_free("plate")
    for run in runs:
        run["sort"] -= run["2-opt"]
        run["all"] = sum(run[stage] for stage in stages)
    bench.ratio("Our own share for 4000 holes against 1000", large["all"] / small["all"], 5)
    for stage in (*stages, "2-opt"):
        detail(stage if stage in stages else f"{stage} (left out)", f"{large[stage]:.3f} s against {small[stage]:.3f} s")


def unwrapping(bench):
    seconds = {shape: [run["cpu_time"] for run in bench.host_free(f"tube/{shape}")] for shape in ("round", "square")}
    bench.ratio("Unwrapping a tube with 400 holes against 100", max(large / small for small, large in seconds.values()), 5)
    for shape, (small, large) in seconds.items():
        detail(shape, f"{large:.3f} s against {small:.3f} s")


def raster_memory(bench):
    result = bench.in_host("raster")
    columns, rows = (round(length / 25.4 * dpi)
                     for length, dpi in zip((drawings.RASTER_WIDTH, drawings.RASTER_HEIGHT), result["dpi"]))
    used, pictures = result["peak"] - result["idle"], columns * rows * (4 + 1)
    bench.ratio("Peak memory of a full-bed raster job, against an ARGB32 canvas and an 8-bit copy", used / pictures, 1.5)
    detail("above the idle host", f"{used / MEGABYTE:.0f} MB")
    detail(f"both pictures, {columns} x {rows}", f"{pictures / MEGABYTE:.0f} MB")


def main(build, *names):
    benchmarks = {each.__name__: each for each in (against_floor, own_share, unwrapping, raster_memory)}
    print("All times are CPU seconds.", flush=True)
    with tempfile.TemporaryDirectory() as scratch:
        bench = Bench(Path(build).resolve(), Path(scratch))
        for name in names or benchmarks:
            benchmarks[name](bench)
    return 0 if bench.all_hold else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
