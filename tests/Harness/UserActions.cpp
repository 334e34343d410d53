// Acting on the real window as a user would.
// Mouse events go through Qt's own delivery into the host's viewer.
#include "tests/Harness/HostTest.h"

#include "Host/MainWindow.h"
#include "Host/View.h"

#include <QtCore/QDir>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

namespace Testing {
namespace {

// Delivers one mouse event at a point of the document and lets the event loop settle. The host's
// view turns the point into a pixel, so the camera has to be in place before the call.
void sendToView(const Host::Document& document, const Geometry::Vector3d& point, QEvent::Type type)
{
    const Host::View view(document);
    QWidget* target = static_cast<QAbstractScrollArea*>(view.widget())->viewport();
    const Host::ScreenPoint at = view.screenPoint(point);
    // The view counts y from the bottom and Qt from the top: in a viewport 600 pixels high, y 0
    // becomes 599.
    const QPoint local(at.x, target->height() - 1 - at.y);
    // Qt wants the button that caused the event, and a move has none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    settle();
}

} // namespace

// Searches all levels below the parent, or below the main window when none is given, and throws
// rather than return null.
QWidget* findWidget(const QString& objectName, QWidget* parent)
{
    auto* found = (parent != nullptr ? parent : Host::mainWindow())->findChild<QWidget*>(objectName);
    if (found == nullptr)
        throw std::runtime_error("No widget named " + objectName.toStdString());
    return found;
}

QAbstractButton* findButton(const QString& caption, QWidget* parent)
{
    QAbstractButton* found = nullptr;
    // A visible match ends the search for a better one, since a later match replaces only a hidden
    // one. With no visible match, the last hidden one is returned. Ampersands mark shortcuts and
    // are ignored on both sides.
    for (auto* button : (parent != nullptr ? parent : Host::mainWindow())->findChildren<QAbstractButton*>())
        if (button->text().remove('&') == QString(caption).remove('&') &&
            (found == nullptr || !found->isVisible()))
            found = button;
    if (found == nullptr)
        throw std::runtime_error("No button with the caption " + caption.toStdString());
    return found;
}

void click(QAbstractButton* button)
{
    // A failed assertion leaves this function before the click, but the calling test goes on.
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString() << " is disabled";
    button->click();
    settle();
}

void clickInView(const Host::Document& document, const Geometry::Vector3d& point)
{
    // The host holds back a press that follows another quickly, to see whether it is a double click.
    QApplication::setDoubleClickInterval(0);
    for (const auto type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        sendToView(document, point, type);
}

void dragInView(const Host::Document& document, const Geometry::Vector3d& from, const Geometry::Vector3d& to)
{
    QApplication::setDoubleClickInterval(0);
    // The drag is a single jump, with no points between the two ends.
    sendToView(document, from, QEvent::MouseButtonPress);
    sendToView(document, to, QEvent::MouseMove);
    sendToView(document, to, QEvent::MouseButtonRelease);
}

void moveInView(const Host::Document& document, const Geometry::Vector3d& point)
{
    sendToView(document, point, QEvent::MouseMove);
}

void screenshot(const std::string& name, QWidget* widget)
{
    settle(300);
    QDir().mkpath(CINDRAL_SCREENSHOTS);
    // Without a widget, the picture is cut from the screen, so windows lying over the main window
    // are in it.
    const QPixmap picture =
        widget != nullptr ? widget->grab()
                          : QApplication::primaryScreen()->grabWindow(0).copy(Host::mainWindow()->geometry());
    EXPECT_TRUE(picture.save(QString(CINDRAL_SCREENSHOTS "/%1.png").arg(name.c_str())));
}

} // namespace Testing
