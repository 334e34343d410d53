// The task box that turns the selected objects about a typed centre.
// It takes the selection as it is when OK is pressed.
#include "Gui/EditTools/Move/RotateToolTaskBox.h"

#include "Geometry/Units.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/EditTools/EditTools.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace CindralGui {
namespace {

constexpr double kFarthestCentre = 1000.0;
constexpr double kFullTurn = 360.0;

/// A number outside the range is refused by name when the edit ends, never cut off or dropped key by key.
QLineEdit* addRow(QGridLayout& grid, const QString& label, double top, const QString& unit)
{
    auto* edit = new QLineEdit("0");
    edit->setObjectName("lineEdit" + QString(label).remove(' '));
    edit->setFixedSize(100, 25);
    guardNumberField(edit, label, NumberKind::Decimal, [top, unit] {
        return between(0.0, top, unit.isEmpty() ? RotateToolTaskBox::tr("degrees") : unit);
    });
    const int row = grid.rowCount();
    grid.addWidget(new QLabel(label), row, 0);
    grid.addWidget(edit, row, 1);
    if (!unit.isEmpty())
        grid.addWidget(new QLabel(unit), row, 2);
    return edit;
}

} // namespace

RotateToolTaskBox::RotateToolTaskBox(const Host::Document& document, QWidget* parent)
    : ToolTaskBox(document, tr("Rotate"), Host::icon("Draft_Draft"), parent),
      m_inches(document && ManagerToolPaths::instance().getDocData(document).units == "IN")
{
    keepJobTabsDisabled();
    auto* group = new QGroupBox;
    (new QVBoxLayout(this))->addWidget(group);
    auto* grid = new QGridLayout(group);
    const QString unit = m_inches ? tr("inch") : tr("mm");
    m_centreX = addRow(*grid, "Center X", kFarthestCentre, unit);
    m_centreY = addRow(*grid, "Center Y", kFarthestCentre, unit);
    m_centreZ = addRow(*grid, "Center Z", kFarthestCentre, unit);
    m_angle = addRow(*grid, "Angle", kFullTurn, {});
}

bool RotateToolTaskBox::readyToAccept()
{
    bool allRead = true;
    for (QLineEdit* field : {m_centreX, m_centreY, m_centreZ, m_angle})
        allRead = checkNumberField(field) && allRead;
    return allRead;
}

void RotateToolTaskBox::accept()
{
    if (!document().exists())
        return;
    std::vector<Host::Object> objects;
    for (const Host::Object& object : Host::Selection::objects(document()))
        if (!isDisplayObjectName(object.name())) // These follow their contours.
            objects.push_back(object);

    // Each text reads by now: OK waits while a field holds one that it refused.
    const auto number = [](const QLineEdit* field) { return typedNumber(field->text()).value_or(0.0); };
    const Geometry::Vector3d centre(number(m_centreX), number(m_centreY), number(m_centreZ));
    EditTools::rotateObjects(objects, centre * (m_inches ? Geometry::kMmPerInch : 1.0), number(m_angle));
    recompute();
}

} // namespace CindralGui
