// Files and child programs for tests of both kinds.
// A child never outlives its call.
#include "tests/Harness/Files.h"

#include "Support/Environment.h"
#include "Support/Files.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace Testing {

std::string sourcePath(const std::string& relative)
{
    return std::string(CINDRAL_SOURCE_DIR) + '/' + relative;
}

std::string samplesDir()
{
    const std::string path =
        Support::environment("CINDRAL_SAMPLES").value_or(sourcePath("../shared/samples"));
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

std::string TempDir::path(const std::string& name) const
{
    return m_directory.path().toStdString() + (name.empty() ? "" : '/' + name);
}

std::string TempDir::write(const std::string& name, std::string_view bytes) const
{
    Support::writeFile(path(name), bytes);
    return path(name);
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view input)
{
    constexpr int kTimeLimitMs = 400'000;
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);

    QProcess process;
    process.start(QString::fromStdString(program), list);
    if (!input.empty())
        process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(kTimeLimitMs) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, program + ": " + process.errorString().toStdString()};
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

ProgramResult runPython(const std::vector<std::string>& arguments, std::string_view input)
{
    return runProgram(CINDRAL_PYTHON, arguments, input);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value)
    : m_name(name), m_saved(qgetenv(name))
{
    value ? qputenv(name, value) : qunsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    m_saved.isNull() ? qunsetenv(m_name.constData()) : qputenv(m_name.constData(), m_saved);
}

} // namespace Testing
