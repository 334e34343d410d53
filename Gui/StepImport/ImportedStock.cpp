// An unfolded solid's stock as the job knows it.
// A job's wrap starts on top of a round tube, and under one with corners, in the middle of a width side.
#include "Gui/StepImport/ImportedStock.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"

namespace CindralGui {

void storeStock(const QVJShapeType& type, Cindral::JobSettings& settings)
{
    settings.tube = type.isTube();
    settings.thickness = type.thickness;
    // The pattern starts on a side as long as the record's height. If that is the shorter one, the wrap must
    // be turned, or the job would look for the corners where the flats are.
    settings.rotateTube = type.shape == StockType::Rectangle && type.height < type.width;
    if (!type.isTube())
        return;
    const bool round = type.shape == StockType::Round;
    settings.tubeShape = round ? "Round" : type.shape == StockType::Square ? "Square" : "Rectangle";
    settings.tubeWidth = round ? type.width : std::max(type.width, type.height);
    settings.tubeHeight = round ? type.width : std::min(type.width, type.height);
    if (!round)
        settings.cornerRadius = type.cornerRadius;
}

bool changesStock(const QVJShapeType& type, const Cindral::JobSettings& settings)
{
    constexpr double kSameSize = 0.05;
    const auto same = [](double a, double b) { return std::abs(a - b) < kSameSize; };
    Cindral::JobSettings next = settings;
    storeStock(type, next);
    return next.tube != settings.tube || !same(next.thickness, settings.thickness) ||
           next.tubeShape != settings.tubeShape || !same(next.tubeWidth, settings.tubeWidth) ||
           !same(next.tubeHeight, settings.tubeHeight) || !same(next.cornerRadius, settings.cornerRadius) ||
           (type.shape == StockType::Rectangle && next.rotateTube != settings.rotateTube);
}

Geometry::Placement modelPlacement(const QVJShapeType& type, const Geometry::Vector3d& patternOffset)
{
    if (!type.isTube())
        return type.placement.moved({patternOffset.x, patternOffset.y});
    const double turn = (type.shape == StockType::Round ? 3.0 : 1.0) * Geometry::kHalfPi;
    return Geometry::Placement{{patternOffset.x, 0.0}, Geometry::Rotation::about({1.0, 0.0, 0.0}, turn)} *
           type.placement;
}

} // namespace CindralGui
