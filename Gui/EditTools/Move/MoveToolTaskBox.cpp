// The move tool: takes the part that the user clicks, and moves and turns it.
// The fields say where the part is to lie; a step changes a field, and the part follows.
#include "Gui/EditTools/Move/MoveToolTaskBox.h"

#include "App/Preferences.h"
#include "App/Text/TextObject.h"
#include "Geometry/Units.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/EditTools/EditTools.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"
#include "Support/ScopeGuard.h"
#include "Support/Strings.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>

namespace CindralGui {
namespace {

/// A move no longer than this, in millimetres, is only the rounding of the fields.
constexpr double kNoMove = 0.001;
/// Degrees; beyond this a whole number of degrees is no longer exact.
constexpr double kFarthestTurn = 1e9;

double stepFor(Qt::KeyboardModifiers modifiers, double plain, double withCtrl, double withShiftAndCtrl)
{
    if (!modifiers.testFlag(Qt::ControlModifier))
        return plain;
    return modifiers.testFlag(Qt::ShiftModifier) ? withShiftAndCtrl : withCtrl;
}

std::optional<double> numberIn(const QLineEdit& edit)
{
    return typedNumber(edit.text());
}

/// The part group of the first selected contour or text that has one.
Host::Object selectedPart(const Host::Document& document)
{
    for (const Host::Object& object : Host::Selection::objects(document)) {
        const Host::Object group =
            object.isFeature() || Cindral::isText(object) ? object.group() : Host::Object();
        if (Host::Object part = group ? group.group() : Host::Object();
            part && Support::contains(part.label(), "Part"))
            return part;
    }
    return {};
}

/// That of the last feature's placement, in whole degrees.
double rotationOf(const std::vector<Host::Object>& objects)
{
    constexpr double kRounding = 1e-9; // or 30 degrees could read as 29
    const auto last = std::find_if(objects.rbegin(), objects.rend(),
                                   [](const Host::Object& each) { return each.isFeature(); });
    return last == objects.rend()
               ? 0.0
               : std::trunc(Geometry::toDegrees(last->placement().rotation.angle()) + kRounding);
}

} // namespace

MoveToolTaskBox::MoveToolTaskBox(const Host::Document& document, QWidget* parent)
    : ToolTaskBox(document, tr("Move Part"), Host::icon("Draft_Draft"), parent),
      m_inches(Cindral::Preferences::showsInches()),
      m_selectionConnection(Host::Selection::onChanged([this](const auto&) { onSelectionChanged(); }))
{
    setupUi();
    showPosition();
}

void MoveToolTaskBox::accept()
{
    release();
}

void MoveToolTaskBox::reject()
{
    // With nothing moved there is nothing to undo, and putting the parts back would touch the accepted job.
    enum Answer { Keep, Undo };
    if (m_changed && !m_taken.isEmpty() &&
        Host::choose(tr("Cancel Move Part"),
                     tr("Undo the moves and turns of the parts since the last OK, or keep them?"),
                     {tr("Keep Changes"), tr("Undo Changes")}, Keep) == Undo)
        m_taken.undo();
    release();
}

void MoveToolTaskBox::pushButtonApplyReleased()
{
    m_taken.release();
    restoreTabs();
    recompute();
}

void MoveToolTaskBox::finish()
{
    m_selectionConnection = {};
    m_taking = false;
    m_taken.release();
    recompute();
}

void MoveToolTaskBox::onSelectionChanged()
{
    if (std::exchange(m_taking, true))
        return;
    // Once the 3D view is done with the click: it would mark the clicked edge after we have cleared the
    // selection, and a question must not hold up its event.
    const bool adding = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    QTimer::singleShot(0, this, Host::guarded([this, adding] {
                           const Support::ScopeExit done([this] { m_taking = false; });
                           if (m_taking && document().exists())
                               takeSelectedPart(adding);
                       }));
}

void MoveToolTaskBox::takeSelectedPart(bool adding)
{
    const Host::Object part = selectedPart(document());
    if (!part)
        return;
    Host::Selection::clearAll();
    setFocus(); // for the arrow keys
    if ((m_taken.holds(part) && (adding || m_taken.partCount() == 1)) || !settleChanges())
        return;

    const Host::WaitCursor wait;
    if (!adding)
        m_taken.release();
    takePart(part);
}

bool MoveToolTaskBox::settleChanges()
{
    if (!m_changed)
        return true;
    enum Answer { Keep, Undo, Stay };
    const auto answer = static_cast<Answer>(Host::choose(
        tr("Take Another Part"),
        tr("The part that you moved or turned is still held.\nKeep its changes or undo them, and take the "
           "part "
           "that you clicked; or stay with the part that you moved, which the next position typed moves."),
        {tr("Keep and Take"), tr("Undo and Take"), tr("Stay with the Moved Part")}, Stay));
    if (answer == Keep) {
        m_taken.keepChanges();
    } else if (answer == Undo) {
        m_taken.undo();
        m_taken.release();
    } else {
        return false;
    }
    m_changed = false;
    return true;
}

void MoveToolTaskBox::takePart(const Host::Object& partGroup)
{
    const std::vector<Host::Object> objects = m_taken.take(partGroup);
    const Geometry::BoundBox3d box = outlineBoxOf(objects);
    m_position = box.isValid() ? box.minimum() : Geometry::Vector3d();
    m_centre = box.isValid() ? box.center() : Geometry::Vector3d();
    m_rotation = rotationOf(objects);
    showPosition();
    m_positionGroup->setEnabled(true);
    m_rotationGroup->setEnabled(true);
}

void MoveToolTaskBox::keyPressEvent(QKeyEvent* event)
{
    Host::runGuarded([&] {
        switch (event->key()) {
        case Qt::Key_Left: stepPosition(*m_xEdit, -1, event->modifiers()); break;
        case Qt::Key_Right: stepPosition(*m_xEdit, 1, event->modifiers()); break;
        case Qt::Key_Up: stepPosition(*m_yEdit, 1, event->modifiers()); break;
        case Qt::Key_Down: stepPosition(*m_yEdit, -1, event->modifiers()); break;
        default: break;
        }
    });
}

void MoveToolTaskBox::stepPosition(QLineEdit& edit, int direction, Qt::KeyboardModifiers modifiers)
{
    const double step = stepFor(modifiers, 1.0, 0.1, 0.01) / (m_inches ? 10.0 : 1.0);
    const double current = (&edit == m_xEdit ? m_position.x : m_position.y) / millimetresPerUnit();
    showLength(edit, numberIn(edit).value_or(current) + direction * step);
    posEntered();
}

void MoveToolTaskBox::stepRotation(int direction, Qt::KeyboardModifiers modifiers)
{
    rotateTo(typedRotation() + direction * stepFor(modifiers, 90.0, 15.0, 1.0));
}

void MoveToolTaskBox::posEntered()
{
    moveTo(typedLength(*m_xEdit, m_position.x), typedLength(*m_yEdit, m_position.y));
    if (!numberIn(*m_xEdit))
        showLength(*m_xEdit, m_position.x / millimetresPerUnit());
    if (!numberIn(*m_yEdit))
        showLength(*m_yEdit, m_position.y / millimetresPerUnit());
}

double MoveToolTaskBox::typedLength(const QLineEdit& edit, double current) const
{
    // A field shows the position rounded. Leaving it as it was, or stepping the other axis, must not move the
    // part by that rounding.
    const std::optional<double> typed = numberIn(edit);
    if (!typed || edit.text() == lengthText(current / millimetresPerUnit()))
        return current;
    return *typed * millimetresPerUnit();
}

double MoveToolTaskBox::typedRotation() const
{
    const std::optional<double> typed = numberIn(*m_rotationEdit);
    return typed && std::abs(*typed) < kFarthestTurn ? std::trunc(*typed) : m_rotation;
}

void MoveToolTaskBox::rotEntered()
{
    if (const double degrees = typedRotation(); degrees != m_rotation)
        rotateTo(degrees);
    else
        m_rotationEdit->setText(QString::number(m_rotation, 'f', 0));
}

void MoveToolTaskBox::pushButtonMoveToOriginReleased()
{
    if (m_taken.isEmpty())
        return;
    markChanged();
    moveTo(0.0, 0.0);
    showLength(*m_xEdit, 0.0);
    showLength(*m_yEdit, 0.0);
}

void MoveToolTaskBox::moveTo(double x, double y)
{
    const Geometry::Vector3d displacement(x - m_position.x, y - m_position.y);
    const double length = displacement.length();
    if (m_taken.isEmpty() || length <= kNoMove || !std::isfinite(length))
        return;
    markChanged();
    EditTools::translateShape(m_taken.objects(), displacement);
    m_centre += displacement;
    m_position = {x, y, m_position.z};
}

void MoveToolTaskBox::rotateTo(double degrees)
{
    if (m_taken.isEmpty())
        return;
    markChanged();
    const std::vector<Host::Object> objects = m_taken.objects();
    EditTools::rotateObjects(objects, m_centre, degrees - m_rotation);
    m_rotation = degrees;
    if (const Geometry::BoundBox3d box = outlineBoxOf(objects); box.isValid())
        m_position = box.minimum();
    showPosition();
}

void MoveToolTaskBox::markChanged()
{
    m_changed = true;
    keepJobTabsDisabled();
}

void MoveToolTaskBox::showPosition()
{
    showLength(*m_xEdit, m_position.x / millimetresPerUnit());
    showLength(*m_yEdit, m_position.y / millimetresPerUnit());
    m_rotationEdit->setText(QString::number(m_rotation, 'f', 0));
}

void MoveToolTaskBox::showLength(QLineEdit& edit, double value) const
{
    edit.setText(lengthText(value));
}

QString MoveToolTaskBox::lengthText(double value) const
{
    const int decimals = m_inches ? 3 : 2;
    const bool showsAsZero = std::abs(value) < 0.5 * std::pow(10.0, -decimals); // and never as "-0.00"
    return QString::number(showsAsZero ? 0.0 : value, 'f', decimals);
}

double MoveToolTaskBox::millimetresPerUnit() const
{
    return m_inches ? Geometry::kMmPerInch : 1.0;
}

} // namespace CindralGui
