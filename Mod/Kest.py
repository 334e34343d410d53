"""Opens a Cindral project, or adds it to an open document."""
import FreeCAD


def _load_workbench():
    # Without it the project's settings would not be read, and a later save would keep a stale job.
    import CindralGui  # noqa: F401


def open(filename):
    _load_workbench()
    return FreeCAD.openDocument(filename)


def insert(filename, document_name):
    import Cindral

    _load_workbench()
    FreeCAD.setActiveDocument(document_name)
    Cindral.Import(filename)
