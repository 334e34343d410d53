// A document's 3D view: its camera, picking, and the mouse.
// The mouse callback is installed in every view as soon as it shows up.
#include "Host/Python/Bridge.h"

#include "Host/Console.h"
#include "Host/MainWindow.h"
#include "Host/Parameters.h"
#include "Host/Python/Internals.h"
#include "Host/Python/Signal.h"
#include "Host/View.h"

#include <Inventor/SoPath.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/fields/SoSFBool.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace Host {

using namespace Python;

namespace {

// Drives a document's 3D view through the host's Python interface and passes its mouse events to
// C++ handlers. View's methods look the view up by document on each call and hold no reference to
// it in between. The first onMouseEvent() creates the shared Mouse, and observeViews() then
// installs a callback in the views its dictionary does not list yet. That callback runs
// dispatch(), which emits the event and holds back the host's selection when a handler takes a
// press. forgetViews() drops a document's entry.
struct Mouse {
    Signal<MouseEvent&> moved;
    /// For each document's name, the list of its views that have the callback.
    py::dict views;
    bool selectionHeld = false;
};

/// Null until somebody listens, and never destroyed.
Mouse* mouse = nullptr;

py::list viewsOf(const Document& document)
{
    const py::object shown = findGuiDocument(document);
    return shown.is_none() ? py::list() : py::list(shown.attr("mdiViewsOfType")("Gui::View3DInventor"));
}

/// The document's active 3D view, else its first, else None.
py::object findView(const Document& document)
{
    const py::list views = viewsOf(document);
    if (views.empty())
        return py::none();
    // The active view can be of another type, such as a drawing page, so it counts only if it is
    // among the 3D views.
    py::object active = findGuiDocument(document).attr("ActiveView");
    return views.contains(active) ? active : views[0];
}

py::object requireView(const Document& document)
{
    py::object view = findView(document);
    if (view.is_none())
        throw Error("The document '" + document.name() + "' has no 3D view");
    return view;
}

/// The host's camera animations block, and would end after a later fit has begun.
void moveCamera(const Document& document, const char* method)
{
    call([&] {
        const py::object view = findView(document);
        if (view.is_none())
            return;
        // The user's setting is kept and put back afterwards. With animation off, the camera has
        // arrived when the method returns.
        const py::object animated = view.attr("isAnimationEnabled")();
        view.attr("setAnimationEnabled")(false);
        view.attr(method)();
        view.attr("setAnimationEnabled")(animated);
    });
}

MouseEvent::Button toButton(SoMouseButtonEvent::Button button)
{
    switch (button) {
    case SoMouseButtonEvent::BUTTON1: return MouseEvent::Button::Left;
    case SoMouseButtonEvent::BUTTON2: return MouseEvent::Button::Right;
    case SoMouseButtonEvent::BUTTON3: return MouseEvent::Button::Middle;
    default: return MouseEvent::Button::None;
    }
}

/// The host selects when the button comes up, in a node above ours, so it never sees that we took the click.
void allowSelection(SoEventCallback& node, bool allowed)
{
    // The path leads from the root of the traversal down to our callback node, so it contains the
    // selecting node above. Nodes without a field of this name return null and are passed over.
    const SoPath* path = node.getAction()->getCurPath();
    for (int depth = 0; depth < path->getLength(); ++depth)
        if (auto* role = static_cast<SoSFBool*>(path->getNode(depth)->getField("selectionRole")))
            role->setValue(allowed);
    // Remembered so that dispatch() knows there is something to undo.
    mouse->selectionHeld = !allowed;
}

void dispatch(const Document& document, SoEventCallback& node)
{
    const SoEvent* source = node.getEvent();
    // The kind starts out as Move, so a location event needs no branch of its own; events that are
    // neither clicks nor moves, such as keys, leave below.
    MouseEvent event{View(document)};
    event.position = {source->getPosition()[0], source->getPosition()[1]};
    if (source->isOfType(SoMouseButtonEvent::getClassTypeId())) {
        const auto* click = static_cast<const SoMouseButtonEvent*>(source);
        event.kind =
            click->getState() == SoButtonEvent::DOWN ? MouseEvent::Kind::Press : MouseEvent::Kind::Release;
        event.button = toButton(click->getButton());
    } else if (!source->isOfType(SoLocation2Event::getClassTypeId())) {
        return;
    }
    // A move event does not say whether a button is down, so Qt is asked.
    const bool dragging =
        event.kind == MouseEvent::Kind::Move && QGuiApplication::mouseButtons() != Qt::NoButton;
    // A taken press holds selection back during the drag. When the release gets here, the
    // selecting node above has already seen it with selection off, so it can be allowed again. A
    // move with no button down also ends the hold, in case the release never arrived.
    if (mouse->selectionHeld && !dragging)
        allowSelection(node, true);
    // Handlers get the event by reference, so what one of them sets in `handled` is seen by the
    // later ones and by the test below.
    mouse->moved(event);
    if (!event.handled)
        return;
    node.setHandled();
    // Only a press starts a hold: a handled move or release is kept from later nodes but leaves
    // selection as it is.
    if (event.kind == MouseEvent::Kind::Press)
        allowSelection(node, false);
}

void observeView(const Document& document, py::handle view)
{
    // SoEvent is the base type of all Coin events, so one callback gets them all and dispatch()
    // sorts them out.
    const py::object anyEvent = py::module_::import("pivy.coin").attr("SoEvent").attr("getClassTypeId")();
    view.attr("addEventCallbackPivy")(anyEvent, py::cpp_function([document](py::handle node) {
                                          // The Pivy wrapper's `this` converts to the address of
                                          // the C++ node. The pointer is used only during the
                                          // callback and is not stored.
                                          const auto address =
                                              py::int_(py::object(node.attr("this"))).cast<std::uintptr_t>();
                                          dispatch(document, *reinterpret_cast<SoEventCallback*>(address));
                                      }));
}

void withSnapper(const std::function<void(py::handle snapper)>& action)
{
    // The Snapper is looked up inside the try as well, so an Error from the lookup is logged just
    // like one from the action.
    try {
        call([&] { action(py::object(gui().attr("Snapper"))); });
    } catch (const Error& error) {
        Console::log(std::string("Draft grid: ") + error.what() + "\n");
    }
}

} // namespace

void Python::observeViews()
{
    // Nobody listens yet; the first onMouseEvent() makes up for this call.
    if (mouse == nullptr)
        return;
    call([] {
        for (const Document& document : Document::all()) {
            // setdefault returns the list stored in the dictionary, so appending to it below is
            // what marks a view as done. Without that, each later call would add another callback
            // and handlers would get events twice.
            py::list known = mouse->views.attr("setdefault")(document.name(), py::list());
            for (const py::handle view : viewsOf(document))
                if (!known.contains(view)) {
                    known.append(view);
                    observeView(document, view);
                }
        }
    });
}

void Python::forgetViews(const Document& document)
{
    // The None default makes this harmless for a document whose views were never recorded.
    // Dropping the list also releases its references to the views.
    if (mouse != nullptr)
        call([&] { mouse->views.attr("pop")(document.name(), py::none()); });
}

Connection onMouseEvent(std::function<void(MouseEvent&)> handler)
{
    if (mouse == nullptr) {
        // Mouse holds a Python dictionary, so it is constructed inside call().
        mouse = call([] { return new Mouse; });
        // A new view's window gets activated, which is the cue to look for views without the
        // callback. The queued connection runs observeViews() from the event loop, after the
        // activation has finished, and ends with the area.
        if (auto* area = mainWindow() != nullptr ? mainWindow()->findChild<QMdiArea*>() : nullptr)
            QObject::connect(area, &QMdiArea::subWindowActivated, area, guarded(observeViews),
                             Qt::QueuedConnection);
        // Views that are already open get their callback now, without waiting for an activation.
        observeViews();
    }
    return mouse->moved.connect(std::move(handler));
}

bool View::exists() const
{
    return call([&] { return !viewsOf(m_document).empty(); });
}

void View::viewTop() const
{
    moveCamera(m_document, "viewTop");
}

void View::viewAxometric() const
{
    moveCamera(m_document, "viewAxometric");
}

void View::fitAll() const
{
    moveCamera(m_document, "fitAll");
}

std::vector<Pick> View::pickAll(const ScreenPoint& at) const
{
    return call([&] {
        std::vector<Pick> picks;
        // Unlike the camera operations, picking throws an Error when the document has no 3D view.
        const py::object hits = requireView(m_document).attr("getObjectsInfo")(py::make_tuple(at.x, at.y));
        // The host returns None, not an empty list, when nothing lies under the position.
        if (hits.is_none())
            return picks;
        for (const py::handle hit : hits)
            if (hit.contains("Object"))
                picks.push_back(
                    {Object(m_document, hit["Object"].cast<std::string>()),
                     hit["Component"].cast<std::string>(),
                     {hit["x"].cast<double>(), hit["y"].cast<double>(), hit["z"].cast<double>()}});
        return picks;
    });
}

std::optional<Pick> View::pick(const ScreenPoint& at) const
{
    const std::vector<Pick> picks = pickAll(at);
    return picks.empty() ? std::nullopt : std::optional(picks.front());
}

Geometry::Vector3d View::worldPoint(const ScreenPoint& at) const
{
    return call([&] { return toVector(requireView(m_document).attr("getPoint")(at.x, at.y)); });
}

ScreenPoint View::screenPoint(const Geometry::Vector3d& world) const
{
    return call([&] {
        const py::tuple at = requireView(m_document).attr("getPointOnScreen")(toPython(world));
        return ScreenPoint{at[0].cast<int>(), at[1].cast<int>()};
    });
}

QWidget* View::widget() const
{
    return call([&] {
        const py::object view = findView(m_document);
        // A missing view gives null here, not an Error.
        return view.is_none() ? nullptr : unwrapWidget(view.attr("graphicsView")());
    });
}

void View::saveImage(const std::string& path, int width, int height) const
{
    call([&] { requireView(m_document).attr("saveImage")(toText(path), width, height); });
}

void DraftGrid::refresh()
{
    withSnapper([](py::handle snapper) {
        // This must come before the grid is read, since it selects the trackers of the active
        // view.
        snapper.attr("setTrackers")();
        const py::object grid = snapper.attr("grid");
        if (grid.is_none())
            return;
        // Draft reads the spacing only as a text, and redraws only when its minor lines change: ours has
        // none.
        grid.attr("space") =
            Parameters("Mod/Draft").getFloat("gridSpacing", grid.attr("space").cast<double>());
        // With its remembered points gone, update() finds a difference and draws the grid again.
        grid.attr("pts") = py::none();
        grid.attr("update")();
    });
}

void DraftGrid::hide()
{
    withSnapper([](py::handle snapper) {
        if (const py::object grid = snapper.attr("grid"); !grid.is_none())
            grid.attr("off")();
    });
}

} // namespace Host
