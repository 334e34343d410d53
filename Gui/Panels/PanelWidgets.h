// The look that the side panels share,
// and the few widgets that more than one of them is built from.
#pragma once

#include "Host/Error.h"
#include "Host/PanelStyle.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace CindralGui {

using Host::kGroupStyle;

/// The object name is how scripts and tests find it.
template <typename Widget, typename... Arguments>
Widget* make(const char* objectName, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(objectName);
    return widget;
}

/// Fills the panel with a frame in the blue of the host's task panels, and returns the frame's layout.
QVBoxLayout* addPanelFrame(QWidget* panel);
/// Without a frame or a background of its own.
QScrollArea* makeScroller(QWidget* content);
/// Makes the scroller as wide as its content needs now, so that it only ever scrolls up and down.
void fitScrollerWidth(QScrollArea* scroller);
/// 2 on a screen so high that the large buttons need twice their size, else 1.
int buttonScale();

/// For filling a panel: only the user's choices may reach its slots.
void checkSilently(QAbstractButton* button, bool checked = true);

template <typename Panel>
void onRelease(QAbstractButton* button, Panel* panel, void (Panel::*slot)())
{
    QObject::connect(button, &QAbstractButton::released, panel, Host::guarded([=] { (panel->*slot)(); }));
}

template <typename Panel>
void onToggle(QAbstractButton* button, Panel* panel, void (Panel::*slot)(bool))
{
    QObject::connect(button, &QAbstractButton::toggled, panel,
                     Host::guarded<bool>([=](bool state) { (panel->*slot)(state); }));
}

/// Millimetres in the unit that the user has chosen for the panels.
double displayFactor();

/// Remembers the length behind the rounded text that it shows, so that looking at a job never changes it.
class LengthField : public QLineEdit {
public:
    void showLength(double millimetres, const QString& text);
    /// In millimetres. Nothing once the user has typed something else.
    std::optional<double> shownLength() const;
    /// The text as a number, if it is one: "0,15" is 0.15.
    std::optional<double> number() const;

private:
    QString m_shownText;
    double m_shownLength = 0.0;
};

} // namespace CindralGui
