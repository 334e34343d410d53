// Turns raster shapes, raster texts and image files into 8-bit pictures at the job's resolution.
// In a picture 0 is untouched stock, and higher values burn more.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"

#include <QImage>

#include <string>
#include <vector>

namespace CindralGui {

struct JobImage;

struct WrapQVJ;
struct RasterOptions;

/// Outlines that are painted into one picture, centred on `box`.
struct RasterCluster {
    Geometry::BoundBox3d box;
    std::vector<Contour> outlines;
};

/// Gathers outlines that lie within an inch of each other, so that the head does not sweep over empty stock.
/// On a tube with corners, outlines on different sides stay apart. The outlines of one entry, such as the
/// loops of one part, are never parted: the entry is measured and placed as a whole.
std::vector<RasterCluster> clusterOutlines(std::vector<ContourList> entries, const WrapQVJ& wrap);

/// Fills the outlines by the odd-even rule. A null picture if they enclose nothing.
/// At its peak this holds one 32-bit canvas and the result. Throws `JobError` if they cannot be had.
QImage renderCluster(const RasterCluster& cluster, const RasterOptions& options);

/// `source` as the picture for the image's patch: dark burns, transparent does not.
/// A null picture if the patch is smaller than a dot. Throws `JobError` if the picture cannot be had.
QImage prepareImage(QImage source, const JobImage& image, const RasterOptions& options);

} // namespace CindralGui
