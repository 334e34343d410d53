// The outlines of a text object as contours of the job.
// Glyphs get no kerf, tabs or lead-in, so plain points are all that they need.
#include "Gui/JobWriter/TextContours.h"

#include "App/Text/TextObject.h"

namespace CindralGui {

JobText getTextContours(const Cindral::TextObject& object, std::vector<std::string>& warnings)
{
    const Cindral::TextOutlines outlines = object.outlines();
    warnings.insert(warnings.end(), outlines.problems.begin(), outlines.problems.end());
    JobText text{{}, outlines.box};
    for (const Cindral::TextContour& points : outlines.contours()) {
        Contour& outline = text.outlines.emplace_back();
        for (const Geometry::Vector3d& point : points)
            outline.emplace_back(point.x, point.y, point.z);
    }
    return text;
}

} // namespace CindralGui
