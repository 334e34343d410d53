// The fields and buttons of the move tool.
// The buttons take no focus, or they would use the arrow keys to pass it on.
#include "Gui/EditTools/Move/MoveToolTaskBox.h"

#include "Gui/DocData/TypedNumbers.h"
#include "Host/Error.h"
#include "Host/PanelStyle.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace CindralGui {
namespace {

QGroupBox* makeGroup(const QString& title)
{
    auto* group = new QGroupBox(title);
    // The task panel's own style would lift the title half out of sight.
    group->setStyleSheet(QString(Host::kGroupStyle) + "QGroupBox::title{top: 0px;}");
    group->setEnabled(false);
    return group;
}

/// A field under its label, two columns wide.
QLineEdit* addField(QGridLayout& grid, int column, const QString& label, const QString& name)
{
    auto* edit = new QLineEdit("0");
    edit->setObjectName(name);
    grid.addWidget(new QLabel(label), 0, column, 1, 2, Qt::AlignCenter);
    grid.addWidget(edit, 1, column, 1, 2);
    return edit;
}

} // namespace

void MoveToolTaskBox::setupUi()
{
    setFocusPolicy(Qt::StrongFocus);
    m_positionGroup = makePositionGroup();
    m_rotationGroup = makeRotationGroup();
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_positionGroup);
    column->addSpacing(10);
    column->addWidget(m_rotationGroup);
    column->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Expanding));
}

QGroupBox* MoveToolTaskBox::makePositionGroup()
{
    QGroupBox* group = makeGroup(tr("Position"));
    auto* grid = new QGridLayout(group);
    const QString unit = m_inches ? tr("in") : tr("mm");
    m_xEdit = addField(*grid, 0, tr("X (%1)").arg(unit), "lineEditPositionX");
    m_yEdit = addField(*grid, 2, tr("Y (%1)").arg(unit), "lineEditPositionY");
    guardNumberField(m_xEdit, tr("X"));
    guardNumberField(m_yEdit, tr("Y"));
    for (const QLineEdit* edit : {m_xEdit, m_yEdit})
        connect(edit, &QLineEdit::editingFinished, this, Host::guarded([this] { posEntered(); }));

    int column = 0;
    const auto addArrow = [&](const QString& icon, const QString& toolTip, QLineEdit* edit, int direction) {
        const auto step = [this, edit, direction](Qt::KeyboardModifiers keys) {
            stepPosition(*edit, direction, keys);
        };
        grid->addWidget(makeStepButton(icon, toolTip, step), 2, column++);
    };
    const QString hint = tr("Move selected part(s) %1. Use CTRL and Shift+CTRL for smaller movements.");
    addArrow("button_left", hint.arg(tr("left")), m_xEdit, -1);
    addArrow("button_right", hint.arg(tr("right")), m_xEdit, 1);
    addArrow("button_up", hint.arg(tr("up")), m_yEdit, 1);
    addArrow("button_down", hint.arg(tr("down")), m_yEdit, -1);

    QPushButton* origin = makeLink(tr("  Move part to Origin"), ":/icons/MoveToOrigin.png");
    origin->setObjectName("moveToOrigin");
    origin->setToolTip(tr("Move selected part(s) to origin."));
    origin->setFocusPolicy(Qt::NoFocus);
    connect(origin, &QPushButton::released, this,
            Host::guarded([this] { pushButtonMoveToOriginReleased(); }));
    grid->addWidget(origin, 3, 0, 1, 4);
    return group;
}

QGroupBox* MoveToolTaskBox::makeRotationGroup()
{
    QGroupBox* group = makeGroup(tr("Rotation"));
    auto* grid = new QGridLayout(group);
    m_rotationEdit = addField(*grid, 0, tr("degrees"), "lineEditRotation");
    // The part turns by whole degrees: a fraction is refused, not cut off.
    guardNumberField(m_rotationEdit, tr("Rotation"), NumberKind::Whole, [] {
        NumberRange degrees;
        degrees.unit = tr("degrees");
        return degrees;
    });
    connect(m_rotationEdit, &QLineEdit::editingFinished, this, Host::guarded([this] { rotEntered(); }));

    const QString hint =
        tr("Rotate selected part(s) %1 90 degrees. Use CTRL key for 15 degrees and Shift+CTRL for 1 degree.");
    const auto addTurn = [&](const QString& icon, const QString& way, int direction, int column) {
        const auto step = [this, direction](Qt::KeyboardModifiers keys) { stepRotation(direction, keys); };
        grid->addWidget(makeStepButton(icon, hint.arg(way), step), 2, column);
    };
    addTurn("button-rotate-left", tr("counter clockwise"), 1, 0);
    addTurn("button-rotate-right", tr("clockwise"), -1, 1);

    // The right half stays empty, so that these line up with the controls for X.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    return group;
}

QPushButton* MoveToolTaskBox::makeStepButton(const QString& icon, const QString& toolTip,
                                             const std::function<void(Qt::KeyboardModifiers)>& step)
{
    auto* button = new QPushButton(QIcon(":/icons/" + icon + ".png"), {}, this);
    button->setObjectName(icon);
    button->setToolTip(toolTip);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this,
            Host::guarded([step] { step(QGuiApplication::queryKeyboardModifiers()); }));
    return button;
}

} // namespace CindralGui
