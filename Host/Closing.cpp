// Tells a document that is being closed by the loss of its GUI side,
// and asks before the host's own question on closing.
#include "Host/Closing.h"

#include "Host/Application.h"
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/Python/Bridge.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace Host {
namespace {

using Handler = std::function<ClosingAnswer(const std::vector<Document>&)>;

/// The host's window of a view: the widget that gets the close event.
QWidget* windowOf(QWidget* widget)
{
    while (widget != nullptr && !widget->inherits("Gui::MDIView"))
        widget = widget->parentWidget();
    return widget;
}

/// The document whose last window this is; none while the host closes a document of its own accord, since
/// it has let go of the document's GUI side by then.
Document documentClosedBy(const QWidget* window)
{
    return Python::call([&] {
        for (const Document& document : Document::all()) {
            const py::object shown = Python::findGuiDocument(document);
            if (shown.is_none())
                continue;
            const py::list views(shown.attr("mdiViewsOfType")("Gui::View3DInventor"));
            for (const py::handle view : views)
                if (windowOf(Python::unwrapWidget(view.attr("graphicsView")())) == window)
                    return py::len(shown.attr("mdiViewsOfType")("Gui::MDIView")) == 1 ? document : Document();
        }
        return Document();
    });
}

class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(QObject* parent) : QObject(parent) {}

    Handler handler;

    /// False when nothing may close.
    bool askAbout(const std::vector<Document>& documents)
    {
        const Support::ScopedValue quiet(m_asking, true);
        ClosingAnswer answer;
        runGuarded([&] { answer = handler(documents); });
        if (answer.cancel)
            return false;
        for (const Document& document : answer.discard)
            if (document.exists())
                document.close();
        return true;
    }

    /// The host closes the windows of the documents itself while it quits or closes them all.
    void holdUntilTheHostIsDone()
    {
        m_asking = true;
        QTimer::singleShot(0, this, [this] { m_asking = false; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || m_asking || !handler || !watched->isWidgetType())
            return false;
        bool stop = false;
        runGuarded([&] { stop = closing(static_cast<QWidget*>(watched)); });
        if (stop)
            event->ignore();
        return stop;
    }

private:
    /// True when the close must not go on.
    bool closing(QWidget* widget)
    {
        if (widget == mainWindow()) {
            if (!askAbout(Document::all()))
                return true;
            holdUntilTheHostIsDone();
            return false;
        }
        if (!widget->inherits("Gui::MDIView"))
            return false;
        const Document document = documentClosedBy(widget);
        if (!document)
            return false;
        const Support::ScopedValue quiet(m_asking, true);
        ClosingAnswer answer;
        runGuarded([&] { answer = handler({document}); });
        if (answer.cancel)
            return true;
        if (std::find(answer.discard.begin(), answer.discard.end(), document) == answer.discard.end())
            return false;
        // Not from inside the event of a window that closing the document deletes.
        QTimer::singleShot(0, this, [document] {
            if (document.exists())
                runGuarded([&] { document.close(); });
        });
        return true;
    }

    bool m_asking = false;
};

CloseWatcher* watcher = nullptr;

} // namespace

bool isClosing(const Document& document)
{
    return document.exists() && hasGui() &&
           Python::call([&] { return Python::findGuiDocument(document).is_none(); });
}

void guardClosing(std::function<ClosingAnswer(const std::vector<Document>&)> handler)
{
    if (watcher == nullptr && QCoreApplication::instance() != nullptr) {
        watcher = new CloseWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    if (watcher == nullptr)
        return;
    watcher->handler = std::move(handler);
    guardCommand("Std_CloseAllWindows", [] {
        if (!watcher->askAbout(Document::all()))
            return false;
        watcher->holdUntilTheHostIsDone();
        return true;
    });
}

} // namespace Host
