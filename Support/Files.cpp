// Whole files in and out, and the pieces of a path.
// Qt does the work, since it takes any UTF-8 name on every system.
#include "Support/Files.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace Support {
namespace {

QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

[[noreturn]] void fail(const QFileDevice& file)
{
    throw FileError((file.fileName() + ": " + file.errorString()).toStdString());
}

} // namespace

std::string readFile(const std::string& path)
{
    // A device or a pipe would block, or never end.
    if (const QFileInfo info(toQt(path)); info.exists() && !info.isFile())
        throw FileError(path + ": Not a regular file");
    QFile file(toQt(path));
    if (!file.open(QIODevice::ReadOnly))
        fail(file);
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    if (file.read(bytes.data(), file.size()) != static_cast<qint64>(bytes.size()))
        fail(file);
    return bytes;
}

void writeFile(const std::string& path, std::string_view bytes)
{
    QSaveFile file(toQt(path));
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.commit())
        fail(file);
}

std::string fileName(std::string_view path)
{
    return QFileInfo(toQt(path)).fileName().toStdString();
}

std::string fileStem(std::string_view path)
{
    return QFileInfo(toQt(path)).completeBaseName().toStdString();
}

std::string fileExtension(std::string_view path)
{
    return QFileInfo(toQt(path)).suffix().toStdString();
}

} // namespace Support
