// Tells the operator what a document's job would cut otherwise than drawn.
// What was told at Accept is kept for each document, with the kerf it was told for.
#include "Gui/MaterialDatabase/CutFaultsTold.h"

#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobFromDocument.h"
#include "Host/Object.h"
#include "Host/Selection.h"

#include <cstdio>
#include <map>
#include <set>

namespace CindralGui::Materials {
namespace {

// Joins name, loss and kerf with line breaks into one text. The kerf is written to six places, so
// a contour told of at 0.15 has the key ending 0.150000, and a change to 0.2 gives a new key that
// makes it news again.
std::string keyOf(const NarrowContour& found)
{
    char kerf[32];
    std::snprintf(kerf, sizeof kerf, "%.6f", found.kerf);
    return found.contour.name + '\n' + std::to_string(static_cast<int>(found.loss)) + '\n' + kerf;
}

std::map<Host::Document, std::set<std::string>>& toldNarrow()
{
    static std::map<Host::Document, std::set<std::string>> told;
    return told;
}

} // namespace

CutFaults findDocumentCutFaults(const Host::Document& document)
{
    return findCutFaults(jobOf(document));
}

std::vector<std::string> cutFaultTexts(const Host::Document& document, const CutFaults& faults, Telling when)
{
    // A document not met before gets an empty set here, so Make without an earlier Accept tells of
    // everything.
    std::set<std::string>& told = toldNarrow()[document];
    if (when == Telling::Accept)
        told.clear();
    CutFaults now = faults;
    now.narrow.clear();
    // The insertion stands before the test for Accept because || would otherwise skip it, and Make
    // would then repeat what Accept had told.
    for (const NarrowContour& found : faults.narrow)
        if (told.insert(keyOf(found)).second || when == Telling::Accept)
            now.narrow.push_back(found);
    return describeCutFaults(now);
}

void pointAtCutFaults(const Host::Document& document, const CutFaults& faults)
{
    // In these two modes the selection is left as it is, so the check has to come before the
    // clearing.
    const enToolPathEditMode mode = ManagerToolPaths::instance().getToolPathMode();
    if (faults.empty() || mode == enToolPathEditMode::Cut2D || mode == enToolPathEditMode::LeadIns)
        return;
    Host::Selection::clear(document);
    for (const std::string& name : faults.names())
        if (const Host::Object object = document.object(name); object.exists())
            Host::Selection::add(object);
}

} // namespace CindralGui::Materials
