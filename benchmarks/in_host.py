"""Run by FreeCAD: plays the scenario in CINDRAL_SCENARIO and writes what it measured to result.json.

The floor runs in a FreeCAD that does not have the workbench.
"""
import json
import os
import re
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

folder = Path(os.environ["CINDRAL_SCRATCH"])
result = {}


def settle():
    loop = QtCore.QEventLoop()
    QtCore.QTimer.singleShot(SETTLE_MS, loop.quit)
    loop.exec_()


@contextmanager
def timed(name, count=1):
    """CPU seconds of all threads for one of `count` actions, with the redrawing that they leave behind."""
    start = time.process_time()
    yield
    settle()
    result[name] = (time.process_time() - start) / count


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
    with timed("click in tab editing", 5):
        for x in range(100, 600, 100):
            click_in_view(x, 0)
            settle()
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
    with timed("arrow key in the move tool", 5):
        for _ in range(5):
            key = QtGui.QKeyEvent(QtCore.QEvent.KeyPress, QtCore.Qt.Key_Right, QtCore.Qt.NoModifier, "", True)
            QtWidgets.QApplication.sendEvent(box, key)
            QtWidgets.QApplication.processEvents()
    if part.Placement.Base.x <= before:
        raise RuntimeError("The key did not move the part.")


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
    with timed("step and repeat, with its border shift"):
        widget("groupBoxStepRepeat").setChecked(True)
        widget("stepRepeatApply").click()
    close_and_reopen("job.kest")
    hold_arrow_key()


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
