"""Run by a FreeCAD of its own for StartAndQuitTest: does what CINDRAL_SESSION says, then quits as a user does."""
import os
import traceback

import FreeCAD as App
import FreeCADGui as Gui
from PySide2 import QtCore, QtWidgets


def say(*values):
    os.write(1, (" ".join(map(str, values)) + "\n").encode())


def widget(name):
    return Gui.getMainWindow().findChild(QtWidgets.QWidget, name)


def discard_changes():
    box = QtWidgets.QApplication.activeModalWidget()
    if isinstance(box, QtWidgets.QMessageBox):
        (box.button(QtWidgets.QMessageBox.Discard) or box.buttons()[0]).click()


def main():
    try:
        exec(os.environ["CINDRAL_SESSION"])
    except Exception:
        say(traceback.format_exc())
    QtCore.QTimer.singleShot(200, lambda: Gui.runCommand("Std_Quit"))


watcher = QtCore.QTimer(timeout=discard_changes)
watcher.start(50)
QtCore.QTimer.singleShot(0, main)
