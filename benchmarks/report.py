"""report.py BUILD [NAME...]: runs the benchmarks, or those named, and prints each ratio with its bound."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

import drawings

HERE = Path(__file__).resolve().parent
TOOLS = HERE.parent / "tools"
HOLES = 2000
# Each side of a ratio of the host is the median of this many runs.
RUNS = 3
# Each time of a benchmark without the host is the median of this many repetitions: a run of some tens of
# milliseconds moves by half between two runs on a machine that looks idle.
REPETITIONS = 5
# Seconds that an operator may wait for the answer to an action.
WAIT = 0.3
MEGABYTE = 1e6


class Bench:
    def __init__(self, build, scratch):
        self.build, self.scratch = build, scratch
        self.all_hold = True
        for holes in (HOLES, 8000):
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

    def host_free(self, name, repetitions=REPETITIONS):
        """The runs whose names begin so, in the order of their sizes; each the median of the repetitions."""
        program = self.build / "benchmarks" / "host_free_benchmarks"
        output = subprocess.check_output([program, f"--benchmark_filter=^{name}/", "--benchmark_format=json",
                                          f"--benchmark_repetitions={repetitions}",
                                          "--benchmark_report_aggregates_only=true"],
                                         env=dict(os.environ, CINDRAL_DRAWINGS=self.scratch))
        runs = json.loads(output)["benchmarks"]
        for run in runs:
            if run.get("error_occurred"):
                sys.exit(f"{run['name']} failed: {run['error_message']}")
        return [run for run in runs if repetitions == 1 or run.get("aggregate_name") == "median"]

    def ratio(self, title, value, bound):
        self.all_hold &= value <= bound
        print(f"\n{title}: {value:.2f} (at most {bound}){'' if value <= bound else '  OUT OF BOUNDS'}")


def detail(name, text):
    print(f"    {name:<40}{text}", flush=True)


def median_run(runs):
    """Each time the median of the runs, in CPU and wall seconds."""
    return {kind: {name: statistics.median(run[kind][name] for run in runs) for name in runs[0][kind]}
            for kind in ("cpu", "wall")}


def against_floor(bench):
    ours_runs, floor_runs = [], []
    for _ in range(RUNS):
        ours = bench.in_host("plate")
        if ours["cuts"] != HOLES + 1:
            sys.exit("The job does not cut every contour.")
        # One after the other, so that both sides see the same business of the machine.
        floor_runs.append(bench.in_host("floor", CINDRAL_OBJECTS=str(ours["objects"])))
        ours_runs.append(ours)
    objects = ours_runs[0]["objects"]
    ours, floor = median_run(ours_runs), median_run(floor_runs)
    steps = ("import", "accept", "make")
    for kind, bound in (("wall", 1.2), ("cpu", 1.5)):
        bench.ratio(f"Import, Accept and Make for {HOLES} holes, against the host's floor, in {kind} time",
                    sum(ours[kind][step] for step in steps) / (floor[kind]["create"] + floor[kind]["save"]), bound)
        detail(", ".join(steps), " + ".join(f"{ours[kind][step]:.2f}" for step in steps) + " s")
        detail(f"floor: create {objects} objects, save", f"{floor[kind]['create']:.2f} + {floor[kind]['save']:.2f} s")
    bench.ratio("Reopening the saved job, against the host's reopening of its own file, in wall time",
                ours["wall"]["reopen"] / floor["wall"]["reopen"], 1.1)
    for name in ("close", "reopen"):
        detail(name, f"{ours['wall'][name]:.2f} s, floor {floor['wall'][name]:.2f} s; "
                     f"CPU {ours['cpu'][name]:.2f} s, floor {floor['cpu'][name]:.2f} s")
    print(f"\nThe operator's waits on that plate, in wall time (at most {WAIT} s each), with CPU time:")
    for name, seconds in ours["wall"].items():
        if name not in (*steps, "close", "reopen"):
            within = seconds <= WAIT
            bench.all_hold &= within
            detail(name, f"{seconds:.2f} s, CPU {ours['cpu'][name]:.2f} s{'' if within else '  OUT OF BOUNDS'}")
    print(f"\nThe host's own waits on the floor's {objects} objects, for comparison:")
    for name in ("hiding half of them", "showing them again", "moving each", "hiding one"):
        detail(name, f"{floor['wall'][name]:.2f} s, CPU {floor['cpu'][name]:.2f} s")


def own_share(bench):
    # One run takes the two plates by turns and gives the median of its pairs' ratios.
    run = bench.host_free("plates", repetitions=1)[0]
    bench.ratio("Our own share for 8000 holes against 2000, 2-opt included, in wall time", run["ratio"], 4.4)
    for stage in ("read", "join", "sort", "offset", "check", "write", "estimate", "2-opt"):
        detail(stage if stage != "2-opt" else f"{stage} (within sort)",
               f"{run['more ' + stage]:.3f} s against {run['fewer ' + stage]:.3f} s")


def unwrapping(bench):
    # Each run takes its tubes by turns and gives the median of its pairs' ratios.
    runs = {shape: bench.host_free(f"tube/{shape}", repetitions=1)[0] for shape in ("round", "square")}
    bench.ratio("Unwrapping a tube with 400 holes against 100, in wall time",
                max(run["ratio"] for run in runs.values()), 4.4)
    for shape, run in runs.items():
        detail(shape, f"{run['ratio']:.2f}: {run['more']:.3f} s against {run['fewer']:.3f} s")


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
    print(f"Wall and CPU seconds; each ratio of the host is the median of {RUNS} runs on each side.", flush=True)
    with tempfile.TemporaryDirectory() as scratch:
        bench = Bench(Path(build).resolve(), Path(scratch))
        for name in names or benchmarks:
            benchmarks[name](bench)
    return 0 if bench.all_hold else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
