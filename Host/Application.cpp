// The host as a whole, its console and its preferences.
// These are the calls that work without any document.
#include "Host/Python/Bridge.h"

#include "Host/Application.h"
#include "Host/Console.h"
#include "Host/MainWindow.h"
#include "Host/Parameters.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMainWindow>

#include <cstdio>

namespace Host {

using namespace Python;

bool isRunning()
{
    return Py_IsInitialized() != 0;
}

bool hasGui()
{
    return isRunning() && call([] { return py::bool_(app().attr("GuiUp")).cast<bool>(); });
}

namespace {

/// Qt aborts the process when it finds none.
bool hasDisplay()
{
#ifdef Q_OS_LINUX
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

/// The host lets go of its widgets' Python wrappers when the event loop ends. Without a loop it would do so
/// after the interpreter is gone, and crash.
void announceQuitAtExit()
{
    py::module_::import(
        "PySide2.QtCore"); // Its own exit handler, which ends the application, must run later.
    py::module_::import("atexit").attr("register")(py::cpp_function([] {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, "aboutToQuit");
    }));
}

} // namespace

bool startHiddenGui()
{
    if (!hasDisplay())
        return false;
    try {
        call([] {
            gui().attr("showMainWindow")();
            announceQuitAtExit();
        });
    } catch (const Error&) {
        return false;
    }
    if (QMainWindow* window = mainWindow())
        window->hide();
    return hasGui();
}

void loadModule(const std::string& name)
{
    call([&] { py::module_::import(name.c_str()); });
}

void prepareDraft()
{
    // The workbench's own Initialize() works only while the host activates it; these imports are its core.
    call([] {
        py::module_::import("Draft_rc");
        py::module_::import("DraftTools");
        gui().attr("addIconPath")(":/icons");
    });
}

void openWith(const std::string& module, const std::string& path)
{
    call([&] { py::module_::import(module.c_str()).attr("open")(toText(path)); });
}

void insertWith(const std::string& module, const std::string& path, const Document& document)
{
    call([&] { py::module_::import(module.c_str()).attr("insert")(toText(path), document.name()); });
}

std::string configValue(const std::string& key)
{
    return call([&] { return app().attr("ConfigGet")(key).cast<std::string>(); });
}

std::string userDataDirectory()
{
    return call([] { return app().attr("getUserAppDataDir")().cast<std::string>(); });
}

int unitSchema()
{
    return call([] { return app().attr("Units").attr("getSchema")().cast<int>(); });
}

void setUnitSchema(int schema)
{
    call([&] { app().attr("Units").attr("setSchema")(schema); });
}

namespace Console {
namespace {

void print(const char* method, std::string_view text, bool important) noexcept
{
    try {
        call([&] { app().attr("Console").attr(method)(toText(text)); });
    } catch (const std::exception&) {
        if (important)
            std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

} // namespace

void log(std::string_view text) noexcept
{
    print("PrintLog", text, false);
}

void message(std::string_view text) noexcept
{
    print("PrintMessage", text, false);
}

void warning(std::string_view text) noexcept
{
    print("PrintWarning", text, true);
}

void error(std::string_view text) noexcept
{
    print("PrintError", text, true);
}

} // namespace Console

namespace {

py::object parameterGroup(const std::string& path)
{
    return app().attr("ParamGet")(toText("User parameter:BaseApp/Preferences/" + path));
}

/// Triples of type, key and value.
py::list contents(const std::string& path)
{
    const py::object entries = parameterGroup(path).attr("GetContents")();
    return entries.is_none() ? py::list() : py::list(entries);
}

template <typename T>
T read(const std::string& path, const char* method, const std::string& key, const T& fallback)
{
    return call([&] {
        return parameterGroup(path).attr(method)(toText(key), toPython(fallback)).template cast<T>();
    });
}

void write(const std::string& path, const char* method, const std::string& key, const Value& value)
{
    call([&] { parameterGroup(path).attr(method)(toText(key), toPython(value)); });
}

} // namespace

bool Parameters::isEmpty() const
{
    return call([&] { return contents(m_path).empty(); });
}

std::string Parameters::getString(const std::string& key, const std::string& fallback) const
{
    return read(m_path, "GetString", key, fallback);
}

bool Parameters::getBool(const std::string& key, bool fallback) const
{
    return read(m_path, "GetBool", key, fallback);
}

int Parameters::getInt(const std::string& key, int fallback) const
{
    return read(m_path, "GetInt", key, fallback);
}

double Parameters::getFloat(const std::string& key, double fallback) const
{
    return read(m_path, "GetFloat", key, fallback);
}

void Parameters::setString(const std::string& key, const std::string& value) const
{
    write(m_path, "SetString", key, value);
}

void Parameters::setBool(const std::string& key, bool value) const
{
    write(m_path, "SetBool", key, value);
}

void Parameters::setInt(const std::string& key, int value) const
{
    write(m_path, "SetInt", key, value);
}

void Parameters::setFloat(const std::string& key, double value) const
{
    write(m_path, "SetFloat", key, value);
}

bool Parameters::has(const std::string& key) const
{
    return call([&] {
        for (const py::handle entry : contents(m_path))
            if (entry[py::int_(1)].cast<std::string>() == key)
                return true;
        return false;
    });
}

void Parameters::remove(const std::string& key) const
{
    call([&] {
        for (const char* method : {"RemString", "RemBool", "RemInt", "RemUnsigned", "RemFloat"})
            parameterGroup(m_path).attr(method)(toText(key));
    });
}

std::optional<bool> Parameters::findBool(const std::string& key) const
{
    return call([&]() -> std::optional<bool> {
        const py::object group = parameterGroup(m_path);
        const bool whenMissing = group.attr("GetBool")(toText(key), true).cast<bool>();
        if (whenMissing == group.attr("GetBool")(toText(key), false).cast<bool>())
            return whenMissing;
        return std::nullopt;
    });
}

void Parameters::removeBool(const std::string& key) const
{
    call([&] { parameterGroup(m_path).attr("RemBool")(toText(key)); });
}

void Parameters::clear() const
{
    call([&] {
        for (const py::handle entry : contents(m_path))
            remove(entry[py::int_(1)].cast<std::string>());
        for (const py::handle name : parameterGroup(m_path).attr("GetGroups")())
            group(name.cast<std::string>()).clear();
    });
}

} // namespace Host
