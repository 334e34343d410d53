// The look that the side panels share,
// and the few widgets that more than one of them is built from.
#include "Gui/Panels/PanelWidgets.h"

#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Gui/DocData/TypedNumbers.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace CindralGui {

// Nests the layouts that a panel's contents go into, and keeps a length exact while a field shows
// it rounded. The caller scales a length by displayFactor and hands both the millimetres and the
// text to LengthField::showLength. The field keeps them as a pair, and shownLength trusts the
// length only while the text still matches.
QVBoxLayout* addPanelFrame(QWidget* panel)
{
    auto* frame = make<QFrame>("frame");
    frame->setProperty("class", "panel");
    frame->setStyleSheet(Host::kPanelStyle);
    auto* outer = make<QVBoxLayout>("frameLayout", panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* main = make<QVBoxLayout>("mainLayout", frame);
    main->setContentsMargins(4, 4, 4, 4);
    return main;
}

QScrollArea* makeScroller(QWidget* content)
{
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    scroller->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which switches the content's own background on.
    content->setAutoFillBackground(false);
    return scroller;
}

void fitScrollerWidth(QScrollArea* scroller)
{
    // The scroll bar's width is counted even while it is hidden, so that its appearing does not
    // squeeze the content.
    scroller->setMinimumWidth(scroller->widget()->minimumSizeHint().width() +
                              scroller->verticalScrollBar()->sizeHint().width());
}

int buttonScale()
{
    constexpr int kHighScreen = 2000;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A height of exactly 2000 still gives 1, and so does having no screen.
    return screen != nullptr && screen->availableGeometry().height() > kHighScreen ? 2 : 1;
}

void checkSilently(QAbstractButton* button, bool checked)
{
    const QSignalBlocker silent(button);
    button->setChecked(checked);
}

double displayFactor()
{
    return Cindral::Preferences::showsInches() ? Geometry::kMmPerInch : 1.0;
}

void LengthField::showLength(double millimetres, const QString& text)
{
    m_shownLength = millimetres;
    m_shownText = text;
    setText(text);
}

std::optional<double> LengthField::shownLength() const
{
    // A length of 0.1524 shown as "0.152" comes back as 0.1524, even if the same text is typed
    // again.
    return text() == m_shownText ? std::optional(m_shownLength) : std::nullopt;
}

std::optional<double> LengthField::number() const
{
    return typedNumber(text());
}

} // namespace CindralGui
