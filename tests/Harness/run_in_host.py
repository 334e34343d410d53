"""Run by FreeCAD: loads a library of tests once the event loop is up, and leaves with their verdict."""
import ctypes
import os
import traceback

from PySide2 import QtCore


def run_tests():
    import FreeCADGui

    passed = False
    try:
        FreeCADGui.activateWorkbench("CindralWorkbench")
        # CDLL lets go of the interpreter's lock, as the host's own event loop does.
        passed = ctypes.CDLL(os.environ["CINDRAL_TEST_LIBRARY"]).cindralRunTests() == 0
    except BaseException:
        os.write(2, traceback.format_exc().encode())
    with open(os.environ["CINDRAL_TEST_VERDICT"], "w") as verdict:
        verdict.write("passed" if passed else "failed")
    os._exit(0 if passed else 1)


QtCore.QTimer.singleShot(0, run_tests)
