"""From a drawing to a saved job with nobody at the screen: Import, the Accept button, Make.

Run by FreeCAD (see make-job). The stock is the one last accepted in the profile, or else the catalogue's first.
"""
import os
import shutil
import zipfile
from pathlib import Path

import FreeCAD
import FreeCADGui
from PySide2 import QtCore, QtWidgets

PROPERTIES_TAB, PROCESS_TAB = 2, 3


class NoJob(Exception):
    pass


def say(text):
    os.write(4, (text + "\n").encode(errors="replace"))


def answer_message_box():
    """Prints what a user would read. Notices are acknowledged, and questions get the cautious answer."""
    box = QtWidgets.QApplication.activeModalWidget()
    if isinstance(box, QtWidgets.QMessageBox):
        say(f"{box.windowTitle()}: {box.text().strip()}")
        (box.escapeButton() or box.buttons()[-1]).click()


def import_drawing(drawing):
    import CindralGui

    if drawing.suffix.lower() not in (".dxf", ".dwg"):
        raise NoJob(f"{drawing} is not a DXF or DWG drawing.")
    CindralGui.Import(str(drawing))
    if FreeCAD.ActiveDocument is None:
        raise NoJob(f"Nothing was imported from {drawing}.")


def accept_stock():
    window = FreeCADGui.getMainWindow()
    tabs = window.findChild(QtWidgets.QTabWidget, "combiTab")
    tabs.setCurrentIndex(PROPERTIES_TAB)
    window.findChild(QtWidgets.QPushButton, "acceptButton").click()
    if not tabs.isTabEnabled(PROCESS_TAB):
        raise NoJob("The stock was not accepted.")


def make(project, scratch):
    """Saves out of sight first, so that a project without a job never appears under the wanted name."""
    import CindralGui

    draft = scratch / project.name
    CindralGui.Make(str(draft))
    entry = FreeCAD.ActiveDocument.Name + ".qvj"
    with zipfile.ZipFile(draft) as archive:
        job = archive.read(entry) if entry in archive.namelist() else b""
    if b" PD\r\n" not in job:
        raise NoJob("There is nothing to cut, engrave or raster.")

    beside = project.with_name(project.name + ".part")
    shutil.copyfile(draft, beside)
    beside.replace(project)
    say(f"The job is {entry} in {project}")


def main():
    drawing, project, scratch = (Path(os.environ["CINDRAL_" + name]).absolute() for name in ("DRAWING", "PROJECT", "SCRATCH"))
    watcher = QtCore.QTimer(timeout=answer_message_box)
    watcher.start(20)
    status = 0
    try:
        if project.suffix != ".kest":
            raise NoJob(f"{project} must end in .kest.")
        FreeCADGui.activateWorkbench("CindralWorkbench")
        import_drawing(drawing)
        accept_stock()
        make(project, scratch)
    except Exception as error:
        say(f"No job was made. {error}")
        status = 1
    for name in FreeCAD.listDocuments():
        FreeCAD.closeDocument(name)
    (scratch / "finished").write_text(str(status))
    os._exit(status)


QtCore.QTimer.singleShot(0, main)
