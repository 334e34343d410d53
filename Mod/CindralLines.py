"""The view provider of features that show as lines, such as texts. Projects name this module and its class."""
from pivy import coin

# Set by the workbench's C++: redraw(feature, address of the group node to fill).
redraw = None

_NOT_DRAWN = ("Label", "Label2", "Visibility", "Proxy", "ExpressionEngine")


class ViewProxy:
    def attach(self, view):
        if redraw is None:
            import CindralGui  # noqa: F401
        self.view = view
        self.node = coin.SoType.fromName("SoFCSelection").createInstance()
        self.node.style = "EMISSIVE_DIFFUSE"  # Unlit lines show no emissive highlight.
        view.addDisplayMode(self.node, "World")
        self.updateData(view.Object, "")

    def updateData(self, feature, name):
        if name not in _NOT_DRAWN and not feature.Document.Restoring:
            self.draw()

    def finishRestoring(self):
        self.draw()

    def draw(self):
        redraw(self.view.Object, int(self.node.this))

    def getDisplayModes(self, view):
        return ["World"]

    def getDefaultDisplayMode(self):
        return "World"

    def getIcon(self):
        return ":/icons/Tree_Annotation.svg"

    def __getstate__(self):
        return None

    def __setstate__(self, state):
        pass
