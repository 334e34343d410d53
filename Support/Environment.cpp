// The process's environment and the folder that the workbench runs from.
// Finding our own library is the one thing here that differs between operating systems.
#include "Support/Environment.h"

#include "Support/Numbers.h"

#include <QtCore/QString>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace Support {
namespace {

std::filesystem::path thisLibrary()
{
    static const char kAnchor = 0;
#ifdef _WIN32
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&kAnchor), &module);
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size())));
    return path;
#else
    Dl_info info{};
    dladdr(&kAnchor, &info);
    return info.dli_fname;
#endif
}

// Resolved while loading: the path may be relative to a working directory that changes later.
const std::string kModuleDirectory =
    std::filesystem::absolute(thisLibrary()).lexically_normal().parent_path().parent_path().u8string();

} // namespace

std::optional<std::string> environment(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name).toStdString();
}

bool debugTraceEnabled()
{
    constexpr int kTraceBit = 2;
    return (parseInt(environment("ORVANE_DEBUG").value_or("")).value_or(0) & kTraceBit) != 0;
}

std::string moduleDirectory()
{
    return kModuleDirectory;
}

} // namespace Support
