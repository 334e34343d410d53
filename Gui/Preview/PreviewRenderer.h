// Draws a job into its document from the job's text, so that the user sees
// what the machine will do rather than the drawing that it came from.
#pragma once

#include "Host/Object.h"

#include <string>
#include <string_view>
#include <vector>

class TopoDS_Shape;

namespace CindralGui {

struct PreviewPaths;
struct PreviewPicture;
struct PreviewScene;

/// Holds the slews and start points. Like the group "Job", it is made on demand and never removed.
constexpr const char* kSlewLinesGroupName = "SlewLines";
/// The faces of the stock.
constexpr const char* kPreviewFaceName = "Preview_Face";

enum class PreviewStyle { Plain = 0, Cut = 1, Engrave = 2, Slew = 100, StartPoint = 101 };

void applyPreviewStyle(const Host::Object& object, PreviewStyle style);
void applyLineStyle(const Host::Object& object, const Host::Color& colour, int transparency,
                    double lineWidth);

/// Every object is added to `objects` as soon as it is made, so that the caller can remove them all after a
/// failure too.
class PreviewRenderer {
public:
    PreviewRenderer(Host::Document document, std::vector<Host::Object>& objects)
        : m_document(std::move(document)), m_objects(objects)
    {}

    /// At most four objects for all paths, a plane for each raster picture, and the stock. Refreshes the
    /// document's job time. A stock that cannot be built is logged and left out; other failures are thrown.
    void renderJobPreview(std::string_view jobText) const;

    /// The same, but in place of the sheet it shows each cut part as a plate, and throws if it cannot.
    void renderJobPreviewPlates(std::string_view jobText) const;

    /// Shows a body as "Preview_Face" and "Preview_Edge"; nothing for a null one.
    void addTubePreviewBody(const TopoDS_Shape& body, bool skipAxialEdges) const;

private:
    PreviewScene addJob(std::string_view jobText) const;
    Host::Object addPicture(const PreviewPicture& picture) const;
    void addPaths(const PreviewPaths& paths, const char* name, PreviewStyle style,
                  const char* groupName) const;
    void addStock(const Geometry::BoundBox3d& jobBox) const;
    Host::Object addShape(const char* name, const TopoDS_Shape& shape) const;
    Host::Object group(const char* name) const;

    Host::Document m_document;
    std::vector<Host::Object>& m_objects;
};

} // namespace CindralGui
