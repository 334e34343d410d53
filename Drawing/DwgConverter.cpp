// Converts between DWG and DXF by running the script in Drawing/dwg under Node.js.
// Drawings travel through the child's standard streams: it is told no path, and no shell is involved.
#include "Drawing/DwgConverter.h"

#include "Drawing/Error.h"
#include "Support/Environment.h"
#include "Support/Strings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace Drawing {
namespace {

constexpr std::size_t kVersionTagSize = 6;

std::string run(const DwgConverter& converter, const char* direction, std::string_view input)
{
    const QString directory = QString::fromStdString(converter.directory);
    const QString script = directory + "/convert.mjs";
    if (!QFileInfo::exists(script) || !QFileInfo::exists(directory + "/node_modules/@node-projects/acad-ts"))
        throw Error("The DWG converter is not installed in " + converter.directory + ".");
    const QString node = QStandardPaths::findExecutable(QString::fromStdString(converter.node));
    if (node.isEmpty())
        throw Error("DWG drawings need Node.js, but the program \"" + converter.node + "\" was not found.");

    QProcess process;
    process.start(node, {script, direction});
    if (!process.waitForStarted())
        throw Error("The DWG converter could not be started: " + process.errorString().toStdString());
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(converter.timeLimit.count())) &&
        process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        throw Error("The DWG converter took too long and was stopped.");
    }
    if (process.exitStatus() != QProcess::NormalExit)
        throw Error("The DWG converter crashed.");
    if (process.exitCode() != 0) {
        constexpr int kLongestReason = 400;
        const QString reason =
            QString::fromUtf8(process.readAllStandardError()).trimmed().left(kLongestReason);
        throw Error("The DWG converter failed: " + reason.toStdString());
    }
    return process.readAllStandardOutput().toStdString();
}

} // namespace

std::string DwgConverter::installedDirectory()
{
    return Support::moduleDirectory() + "/dwg";
}

std::string DwgConverter::toDxf(std::string_view dwg) const
{
    if (!isDwg(dwg))
        throw Error("The file holds no DWG drawing.");
    const std::string tag(dwg.substr(0, kVersionTagSize));
    if (tag > versionTag(Version::R32))
        throw UnsupportedVersion("Unsupported DWG version \"" + tag + "\" ");
    if (tag < "AC1014")
        throw Error(
            "DWG drawings older than R14 cannot be read. Save the drawing as DXF or in a newer format.");
    return run(*this, "to-dxf", dwg);
}

std::string DwgConverter::toDwg(std::string_view dxf) const
{
    std::string dwg = run(*this, "to-dwg", dxf);
    if (!isDwg(dwg))
        throw Error("The DWG converter gave no DWG drawing.");
    return dwg;
}

bool isDwg(std::string_view bytes)
{
    return bytes.size() >= kVersionTagSize && Support::startsWith(bytes, "AC1") &&
           bytes.substr(3, 3).find_first_not_of("0123456789.") == std::string_view::npos;
}

} // namespace Drawing
