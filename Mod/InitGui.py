# Read by FreeCAD when its GUI starts: announces the workbench. The work is done in CindralGui.
import FreeCADGui


class CindralWorkbench(FreeCADGui.Workbench):
    MenuText = "Cindral"
    ToolTip = "Laser cutting jobs for sheets and tubes"

    def __init__(self):
        import os
        import Kest

        self.Icon = os.path.join(os.path.dirname(Kest.__file__), "Cindral.svg")

    def Initialize(self):
        import CindralGui

        self.appendMenu("&Cindral", CindralGui.Workbench.commands())
        self.appendToolbar("Cindral", CindralGui.Workbench.commands())

    def Activated(self):
        import CindralGui

        CindralGui.Workbench.activated()

    def Deactivated(self):
        import CindralGui

        CindralGui.Workbench.deactivated()

    def GetClassName(self):
        return "Gui::PythonWorkbench"


FreeCADGui.addWorkbench(CindralWorkbench())
