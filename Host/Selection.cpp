// The host's selection.
// The observer is installed with the first handler and stays.
#include "Host/Python/Bridge.h"

#include "Host/Python/Signal.h"
#include "Host/Selection.h"

namespace Host::Selection {

using namespace Python;

namespace {

// Reads and changes the host's selection through its Python `Selection` module, and turns the
// host's observer callbacks into Change events. Python work runs inside call(), and both listing
// functions share selected(). Observing is lazy: the first onChanged() runs observe(), which
// registers one Python object, and later handlers join the same Signal.
py::object selection()
{
    return gui().attr("Selection");
}

std::vector<Object> selected(const std::string& documentName)
{
    return call([&] {
        std::vector<Object> found;
        for (const py::handle entry : selection().attr("getSelectionEx")(documentName))
            found.push_back(toObject(entry.attr("Object")));
        return found;
    });
}

// The Signal is not freed, because the four Python callbacks hold its bare pointer and stay
// registered with the host.
Signal<const Change&>* observe()
{
    auto* changed = new Signal<const Change&>;
    const auto ofObject = [changed](Change::Kind kind) {
        // The trailing py::args takes whatever else the host passes, such as the element and the
        // picked point.
        return py::cpp_function(
            [changed, kind](const std::string& document, const std::string& object, const py::args&) {
                (*changed)({kind, Object(Document(document), object)});
            });
    };
    const auto ofAll = [changed](Change::Kind kind) {
        return py::cpp_function([changed, kind](const py::args&) { (*changed)({kind, {}}); });
    };
    const py::object observer = makeRecord();
    observer.attr("addSelection") = ofObject(Change::Kind::Added);
    observer.attr("removeSelection") = ofObject(Change::Kind::Removed);
    observer.attr("setSelection") = ofAll(Change::Kind::Set);
    observer.attr("clearSelection") = ofAll(Change::Kind::Cleared);
    selection().attr("addObserver")(observer);
    return changed;
}

} // namespace

std::vector<Object> objects(const Document& document)
{
    // A null document gives an empty list without entering Python.
    return document ? selected(document.name()) : std::vector<Object>();
}

std::vector<Object> objectsOfAllDocuments()
{
    return selected("*");
}

void add(const Object& object)
{
    call([&] { selection().attr("addSelection")(require(object)); });
}

void remove(const Object& object)
{
    call([&] { selection().attr("removeSelection")(require(object)); });
}

void clear(const Document& document)
{
    call([&] { selection().attr("clearSelection")(document.name()); });
}

void clearAll()
{
    call([] { selection().attr("clearSelection")(); });
}

Connection onChanged(std::function<void(const Change&)> handler)
{
    // Initialised once; if observe() throws, the next call tries again.
    static auto* const changed = call(observe);
    return changed->connect(std::move(handler));
}

} // namespace Host::Selection
