// The rules that a stock and a job must pass before the job may be made,
// and the cutting parameters that go with the stock. Refusals are texts for the operator.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/MaterialDatabase/MaterialProperty.h"
#include "Gui/MaterialDatabase/Stock.h"

#include <optional>
#include <vector>

namespace CindralGui::Materials {

/// Inches.
struct MachineLimits {
    double minRoundTubeDia = 0.5;
    double minSquareTubeDia = 0.5;
    double minThickness = 0.001;
    double maxThickness = 0.5;
    double bedSizeX = 50.0;
    double bedSizeY = 25.0;
    double maxTubeLength = 52.0;
};

/// What the rules need to know about the "Raster" groups of a job.
struct RasterContent {
    struct Shape {
        QString name;
        Geometry::BoundBox3d box;
    };
    std::vector<Shape> shapes;
    bool hasText = false;
};

/// The first reason why the machine cannot cut this stock, or cannot raster these parts on it.
std::optional<QString> checkStock(const StockChoice& stock, const MachineLimits& limits,
                                  const RasterContent& raster);

/// A raster block is burnt without turning the tube, so it must lie on one flat side. Millimetres.
std::optional<QString> checkRasterOnTube(const TubeSection& section, const RasterContent& raster);

/// Whether the material has entries, but none of this section's sides with its corner radius.
bool isNewCornerRadius(const TubeSection& section, const std::vector<MaterialProperty>& entries);

/// The range of each size that can be typed, in one unit.
struct EntryLimits {
    double maxSheetSizeX;
    double maxSheetSizeY;
    double minTubeWidth;
    double maxTubeWidth;
    double minLength; ///< Of the wall, the tube and the diagonal.
    double maxTubeLength;
};
EntryLimits entryLimits(Unit unit, TubeShape shape);

struct ProcessParameters {
    double kerfOffset = 0.0; ///< Millimetres.
    double cutFeedrate = 0.0;
    double engraveFeedrate = 0.0;
    double rasterFeedrate = 0.0;
    int cutAcceleration = MaterialProperty::kDefaultAcceleration;
    int engraveAcceleration = MaterialProperty::kDefaultAcceleration;
    int rasterAcceleration = MaterialProperty::kDefaultAcceleration;
    int cutPierceDuration = 0;
};

/// From the last cut entry in the stock's size, and the last engrave and raster entries of any size.
ProcessParameters processParameters(const StockChoice& stock, const std::vector<MaterialProperty>& entries);

/// Millimetres.
struct TubeBounds {
    double length = 0.0;
    double circumference = 0.0;
    double wrapTolerance = 0.0;
};

struct BoundsVerdict {
    /// The job wraps more than once round the tube; the operator may allow it.
    std::optional<QString> overlapNotice;
    std::optional<QString> refusal;
};

BoundsVerdict checkSheetBounds(const Geometry::BoundBox3d& job, const MachineLimits& limits);
BoundsVerdict checkTubeBounds(const Geometry::BoundBox3d& job, const MachineLimits& limits,
                              const TubeBounds& tube);

} // namespace CindralGui::Materials
