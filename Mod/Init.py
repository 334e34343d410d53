# Read by FreeCAD at every start: project files are opened by the module Kest.
import FreeCAD

FreeCAD.addImportType("Cindral project (*.kest)", "Kest")
