"""Run by FreeCAD: plays the scenario in CINDRAL_SCENARIO and writes what it measured to result.json.

The floor runs in a FreeCAD that does not have the workbench.
"""
import json
import os
import re
import statistics
import time
import traceback
import zipfile
from contextlib import contextmanager
from pathlib import Path

import FreeCAD
import FreeCADGui
import Part
from PySide2 import QtCore, QtGui, QtWidgets

MODEL_TAB, PROPERTIES_TAB, PROCESS_TAB, JOB_TAB = 0, 2, 3, 4
# Long enough for the host's delayed updates of its tree and its view to come due.
SETTLE_MS = 300
# While the host waits, a probe runs this often. Between two probes at which the GUI thread used more CPU
# time than BUSY_S, the operator would still be waiting.
PROBE_MS = 1
BUSY_S = 0.002

folder = Path(os.environ["CINDRAL_SCRATCH"])
result = {"cpu": {}, "wall": {}}


def settle():
    """Returns when the GUI thread last did some work, by the monotonic clock; none of the waiting counts."""
    loop = QtCore.QEventLoop()
    last = {"wall": time.monotonic(), "cpu": time.thread_time()}
    busy = {"until": last["wall"]}

    def probe():
        wall, cpu = time.monotonic(), time.thread_time()
        if cpu - last["cpu"] > BUSY_S:
            busy["until"] = wall
        last.update(wall=wall, cpu=cpu)

    prober = QtCore.QTimer(timeout=probe, interval=PROBE_MS, timerType=QtCore.Qt.PreciseTimer)
    prober.start()
    QtCore.QTimer.singleShot(SETTLE_MS, loop.quit)
    loop.exec_()
    prober.stop()
    probe()
    return busy["until"]


class Clock:
    """Wall and CPU seconds of one action, with the redrawing that it leaves behind."""

    def __init__(self):
        self.cpu, self.wall = time.process_time(), time.monotonic()

    def stop(self):
        answered = settle()
        return time.process_time() - self.cpu, answered - self.wall


def keep(name, cpu, wall):
    result["cpu"][name], result["wall"][name] = cpu, wall


@contextmanager
def timed(name):
    """CPU seconds of all threads, and the seconds that the operator waits, for one action."""
    clock = Clock()
    yield
    keep(name, *clock.stop())


def timed_each(name, actions):
    """Each action is timed on its own; the median of their waits counts, with their mean CPU time."""
    times = []
    for action in actions:
        clock = Clock()
        action()
        times.append(clock.stop())
    keep(name, statistics.mean(cpu for cpu, _ in times), statistics.median(wall for _, wall in times))


def memory(field):
    return 1024 * int(re.search(field + r":\s*(\d+)", Path("/proc/self/status").read_text())[1])


def widget(name):
    return FreeCADGui.getMainWindow().findChild(QtWidgets.QWidget, name)


def press(page, caption):
    next(button for button in page.findChildren(QtWidgets.QPushButton) if button.text() == caption).click()


def refuse_message_box():
    box = QtWidgets.QApplication.activeModalWidget()
    if isinstance(box, QtWidgets.QMessageBox):
        finish(f"{box.windowTitle()}: {box.text()}")


def make_job(drawing):
    """Returns the job's text."""
    import CindralGui

    with timed("import"):
        CindralGui.Import(str(folder / drawing))
    with timed("accept"):
        widget("combiTab").setCurrentIndex(PROPERTIES_TAB)
        widget("acceptButton").click()
    with timed("make"):
        CindralGui.Make(str(folder / "job.kest"))
    result["peak"] = memory("VmHWM")
    with zipfile.ZipFile(folder / "job.kest") as archive:
        return archive.read(FreeCAD.ActiveDocument.Name + ".qvj")


def close_and_reopen(project):
    with timed("close"):
        FreeCAD.closeDocument(FreeCAD.ActiveDocument.Name)
    with timed("reopen"):
        FreeCAD.openDocument(str(folder / project))


def click_in_view(x, y):
    viewport = FreeCADGui.ActiveDocument.ActiveView.graphicsView().viewport()
    column, row = FreeCADGui.ActiveDocument.ActiveView.getPointOnScreen(x, y, 0)
    at = QtCore.QPointF(column, viewport.height() - 1 - row)
    left, none = QtCore.Qt.LeftButton, QtCore.Qt.NoButton
    for kind, held in ((QtCore.QEvent.MouseButtonPress, left), (QtCore.QEvent.MouseButtonRelease, none)):
        QtWidgets.QApplication.sendEvent(viewport, QtGui.QMouseEvent(kind, at, left, held, QtCore.Qt.NoModifier))


def edit_tabs():
    document = FreeCAD.ActiveDocument
    before = len(document.Objects)
    QtWidgets.QApplication.setDoubleClickInterval(0)
    press(widget("pageEditTools"), "Tabs")
    settle()
    timed_each("click in tab editing", [lambda x=x: click_in_view(x, 0) for x in range(100, 600, 100)])
    if len(document.Objects) != before + 5:
        raise RuntimeError("The clicks added no tabs.")
    with timed("Done in tab editing"):
        press(widget("pageTabs"), "Done")


def hold_arrow_key():
    part = next(item for item in FreeCAD.ActiveDocument.Objects if item.isDerivedFrom("Part::Feature"))
    widget("combiTab").setCurrentIndex(MODEL_TAB)
    FreeCADGui.runCommand("Cindral_MoveTool")
    FreeCADGui.Selection.addSelection(part)
    settle()
    box = next(child for child in FreeCADGui.getMainWindow().findChildren(QtWidgets.QWidget)
               if child.inherits("CindralGui::MoveToolTaskBox"))
    before = part.Placement.Base.x

    def press_right():
        key = QtGui.QKeyEvent(QtCore.QEvent.KeyPress, QtCore.Qt.Key_Right, QtCore.Qt.NoModifier, "", True)
        QtWidgets.QApplication.sendEvent(box, key)

    timed_each("arrow key in the move tool", [press_right] * 5)
    if part.Placement.Base.x <= before:
        raise RuntimeError("The key did not move the part.")


def save_for_comparison(name):
    """For jobs.py, which compares the jobs of two builds; never while timing."""
    if os.environ.get("CINDRAL_SAVE_AFTER_EDITS"):
        import CindralGui

        CindralGui.Make(str(folder / name))


def plate():
    result["cuts"] = make_job("plate2000.dxf").count(b" PD\r\n")
    result["objects"] = len(FreeCAD.ActiveDocument.Objects)
    tabs = widget("combiTab")
    for name, tab in (("Model", MODEL_TAB), ("Properties", PROPERTIES_TAB), ("Job", JOB_TAB), ("Process", PROCESS_TAB)):
        with timed(f"switching to {name}"):
            tabs.setCurrentIndex(tab)
    edit_tabs()
    tabs.setCurrentIndex(JOB_TAB)
    settle()
    # Two waits: ticking the group lays the copies out already, and Apply lays them out again.
    with timed("ticking step and repeat, border shift"):
        widget("groupBoxStepRepeat").setChecked(True)
    with timed("Apply in step and repeat"):
        widget("stepRepeatApply").click()
    save_for_comparison("edited.kest")
    close_and_reopen("job.kest")
    save_for_comparison("reopened.kest")
    hold_arrow_key()
    save_for_comparison("moved.kest")


def raster():
    result["idle"] = memory("VmRSS")
    Path("/proc/self/clear_refs").write_text("5")  # The peak starts again from here.
    if b"PICT2" not in make_job("raster.dxf"):
        raise RuntimeError("The job holds no picture.")
    result["dpi"] = [int(widget("lineEditDpi" + axis).text()) for axis in "XY"]


def floor():
    """Circles and squares of one colour, without groups, a job or a thumbnail."""
    with timed("create"):
        document = FreeCAD.newDocument("floor")
        for index in range(int(os.environ["CINDRAL_OBJECTS"])):
            x, y = (12.0 * steps for steps in divmod(index // 2, 32))
            feature = document.addObject("Part::Feature", f"Contour{index}")
            for colours in ("DiffuseColor", "LineColorArray", "PointColorArray"):
                feature.ViewObject.setPropertyStatus(colours, "Transient")
            corners = [(x, y, 0), (x + 6, y, 0), (x + 6, y + 6, 0), (x, y + 6, 0), (x, y, 0)]
            feature.Shape = Part.makePolygon(corners) if index & 2 else Part.makeCircle(3, FreeCAD.Vector(x, y, 0))
            feature.ViewObject.LineColor = (1.0, 0.0, 0.0)
    with timed("save"):
        document.saveAs(str(folder / "floor.FCStd"))
    close_and_reopen("floor.FCStd")
    host_waits()


def host_waits():
    """What the host itself makes the operator wait when a script changes as many objects as our waits do."""
    features = [item for item in FreeCAD.ActiveDocument.Objects if item.isDerivedFrom("Part::Feature")]
    half = features[::2]
    settle()

    def show(items, shown):
        for item in items:
            item.ViewObject.Visibility = shown

    def move(items):
        for item in items:
            placement = item.Placement
            placement.Base.x += 1.0
            item.Placement = placement

    with timed("hiding half of them"):
        show(half, False)
    with timed("showing them again"):
        show(half, True)
    with timed("moving each"):
        move(features)
    with timed("hiding one"):
        show(half[:1], False)


def finish(error=None):
    (folder / "result.json").write_text(json.dumps({"error": error} if error else result))
    os._exit(0)


def main():
    watcher = QtCore.QTimer(timeout=refuse_message_box)
    watcher.start(200)
    try:
        scenario = {"plate": plate, "raster": raster, "floor": floor}[os.environ["CINDRAL_SCENARIO"]]
        FreeCADGui.activateWorkbench("PartWorkbench" if scenario is floor else "CindralWorkbench")
        settle()
        scenario()
    except Exception:
        finish(traceback.format_exc())
    finish()


QtCore.QTimer.singleShot(0, main)
