// A DXF drawing, through all that an import does before it touches the document:
// reading, converting, simplifying, joining, sorting, placing, and building the shapes.
#include "Drawing/Reader.h"
#include "Gui/DrawingImport/EntityConversion.h"
#include "Gui/DrawingImport/Joining.h"
#include "Gui/DrawingImport/Placing.h"
#include "Gui/DrawingImport/Simplify.h"
#include "Gui/DrawingImport/Sorting.h"
#include "tests/Fuzz/Fuzzer.h"

#include <Standard_Failure.hxx>

#include <cmath>

namespace {

using namespace CindralGui;

/// An array of blocks makes a large drawing of a few bytes. That is lawful, but leaves no time for other
/// inputs.
constexpr std::size_t kMostEntities = 300;

/// A curve that the shape kernel refuses, such as a line twenty million kilometres long, is reported and left
/// out when it is added to the document; the rest of the drawing comes in.
void buildShapes(const Cindral::EntityList& entities)
{
    for (const auto& entity : entities) {
        if (auto* curve = dynamic_cast<Cindral::KestCAMGeomEntity*>(entity.get())) {
            try {
                curve->calculateShape();
            } catch (const Standard_Failure&) {
            }
        }
    }
}

void importModel(const Drawing::Model& model)
{
    ImportSettings settings;
    settings.unit = model.units == Drawing::Units::Inches ? DrawingUnit::Inch : DrawingUnit::Millimetre;
    ImportFeedback silent;
    ImportRun run(settings, silent);
    for (const Drawing::Entity& entity : model.entities)
        importEntity(entity, run);
    run.putLargestFirst();
    simplifyLines(run);
    joinPolylines(run);
    sweepSort(run, 1);
    moveToOrigin(run, true);
    Testing::require(std::isfinite(run.offset.length()), "the drawing has a place");

    buildShapes(run.workEntities);
    for (const ImportRun::Group group : ImportRun::kJobGroups)
        buildShapes(run.entitiesOf(group));
    buildShapes(run.entitiesOf(ImportRun::Group::Error));
}

} // namespace

void Testing::fuzz(std::string_view bytes)
{
    try {
        const Drawing::Model model = Drawing::readDxf(bytes);
        if (model.entities.size() <= kMostEntities)
            importModel(model);
    } catch (const Drawing::Error&) {
    }
}
