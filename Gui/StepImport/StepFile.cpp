// Reads the shapes of a STEP file, in a process of its own: one wrong byte can crash OpenCASCADE's reader.
// What the reader makes of a damaged file may be a part without one of its holes, so we look for damage.
#include "Gui/StepImport/StepFile.h"

#include "Geometry/Shapes.h"
#include "Host/Console.h"
#include "Host/Error.h"
#include "Support/ChildProcess.h"
#include "Support/Files.h"

#include <BinTools.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <QtCore/QFileInfo>
#include <STEPControl_Reader.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepData_StepModel.hxx>
#include <StepGeom_Curve.hxx>
#include <StepGeom_Direction.hxx>
#include <StepGeom_Placement.hxx>
#include <StepGeom_Point.hxx>
#include <StepGeom_Surface.hxx>
#include <StepGeom_Vector.hxx>
#include <StepRepr_DefinitionalRepresentation.hxx>
#include <StepShape_SolidModel.hxx>
#include <StepShape_TopologicalRepresentationItem.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <sstream>

namespace CindralGui {
namespace {

[[noreturn]] void fail(const std::string& text)
{
    throw Host::Error(text, Host::Error::Kind::File);
}

[[noreturn]] void failAsUnreadable()
{
    fail("Cannot open STEP file");
}

std::string trimmed(const Handle(TCollection_HAsciiString) & text)
{
    return text.IsNull() ? ""
                         : std::string(text->ToCString(), static_cast<std::size_t>(text->UsefullLength()));
}

std::string productNameOf(const StepData_StepModel& model)
{
    for (int i = 1; i <= model.NbEntities(); ++i) {
        if (model.Value(i)->DynamicType() != STANDARD_TYPE(StepBasic_ProductDefinition))
            continue;
        const auto formation = Handle(StepBasic_ProductDefinition)::DownCast(model.Value(i))->Formation();
        if (formation.IsNull() || formation->OfProduct().IsNull())
            return {};
        const std::string name = trimmed(formation->OfProduct()->Name());
        return name.empty() ? trimmed(formation->OfProduct()->Id()) : name;
    }
    return {};
}

/// The transfer follows the references of these entities unchecked. Faults in colours, approvals and the
/// like are common, and do no harm.
bool hasDamagedGeometry(const StepData_StepModel& model)
{
    // Broken syntax, and references to entities that are not there.
    if (model.GlobalCheck(/*syntactic=*/true)->HasFailed())
        return true;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        if (!model.Check(i, /*syntactic=*/true)->HasFailed())
            continue;
        for (const auto& kind :
             {STANDARD_TYPE(StepShape_SolidModel), STANDARD_TYPE(StepShape_TopologicalRepresentationItem),
              STANDARD_TYPE(StepGeom_Surface), STANDARD_TYPE(StepGeom_Curve), STANDARD_TYPE(StepGeom_Point),
              STANDARD_TYPE(StepGeom_Placement), STANDARD_TYPE(StepGeom_Vector),
              STANDARD_TYPE(StepGeom_Direction), STANDARD_TYPE(StepRepr_DefinitionalRepresentation)})
            if (model.Value(i)->IsKind(kind))
                return true;
    }
    return false;
}

bool isComplete(const STEPControl_Reader& reader)
{
    return reader.WS()
        ->TransferReader()
        ->TransientProcess()
        ->CheckList(/*erronly=*/true)
        .IsEmpty(/*failsonly=*/true);
}

/// What the reading process tells: the number of roots and whether all was built, the product's name up to a
/// zero byte, and the shapes as one compound.
std::string transfer(std::string_view text)
{
    // The host would take the reader's remarks to its report view, which this process must not touch.
    Message::DefaultMessenger()->ChangePrinters().Clear();
    std::istringstream stream{std::string(text)};
    STEPControl_Reader reader;
    if (reader.ReadStream("", stream) != IFSelect_RetDone || hasDamagedGeometry(*reader.StepModel()))
        failAsUnreadable();
    const int roots = reader.NbRootsForTransfer();
    for (int root = 1; root <= roots; ++root)
        reader.TransferRoot(root);
    std::vector<TopoDS_Shape> shapes;
    for (int i = 1; i <= reader.NbShapes(); ++i)
        shapes.push_back(reader.Shape(i));

    std::ostringstream answer;
    answer << roots << ' ' << isComplete(reader) << '\n' << productNameOf(*reader.StepModel()) << '\0';
    BinTools::Write(Geometry::makeCompound(shapes), answer);
    return answer.str();
}

StepFile fromAnswer(const std::string& bytes)
{
    std::istringstream answer(bytes);
    StepFile file;
    int roots = 0;
    answer >> roots >> file.complete;
    answer.ignore();
    for (int root = 1; root <= roots; ++root)
        Host::Console::log("STEP: Transferring Root " + std::to_string(root) + "\n");

    std::getline(answer, file.productName, '\0');
    TopoDS_Shape compound;
    BinTools::Read(compound, answer);
    for (TopoDS_Iterator shapes(compound); shapes.More(); shapes.Next())
        file.shapes.push_back(shapes.Value());
    if (file.shapes.empty())
        fail("No shapes found in file ");
    return file;
}

/// Many times what the slowest sound file takes.
std::chrono::seconds timeToRead(std::string_view text)
{
    constexpr std::size_t kBytesPerSecond = 20000;
    return std::chrono::seconds(30 + text.size() / kBytesPerSecond);
}

void collect(std::vector<TopoDS_Shape>& found, const TopoDS_Shape& shape, TopAbs_ShapeEnum kind,
             TopAbs_ShapeEnum outside = TopAbs_SHAPE)
{
    for (TopExp_Explorer explorer(shape, kind, outside); explorer.More(); explorer.Next())
        found.push_back(explorer.Current());
}

} // namespace

StepFile readStepFile(const std::string& path)
{
    if (!QFileInfo::exists(QString::fromStdString(path)))
        fail("File '" + path + "' does not exist!");
    try {
        return readStepText(Support::readFile(path));
    } catch (const Support::FileError&) {
        failAsUnreadable();
    }
}

StepFile readStepText(std::string_view text)
{
    const auto answer = Support::runInChildProcess([text] { return transfer(text); }, timeToRead(text));
    if (!answer)
        failAsUnreadable();
    try {
        return fromAnswer(*answer);
    } catch (const Standard_Failure&) {
        failAsUnreadable();
    }
}

std::vector<TopoDS_Shape> solidsOf(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> solids;
    collect(solids, shape, TopAbs_SOLID);
    return solids;
}

std::vector<TopoDS_Shape> leftoversOf(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> leftovers;
    collect(leftovers, shape, TopAbs_SHELL, TopAbs_SOLID);
    std::vector<TopoDS_Shape> loose;
    collect(loose, shape, TopAbs_FACE, TopAbs_SHELL);
    collect(loose, shape, TopAbs_WIRE, TopAbs_FACE);
    collect(loose, shape, TopAbs_EDGE, TopAbs_WIRE);
    collect(loose, shape, TopAbs_VERTEX, TopAbs_EDGE);
    if (!loose.empty())
        leftovers.push_back(Geometry::makeCompound(loose));
    return leftovers;
}

} // namespace CindralGui
