// Where a server is reached, and where it puts an upload.
// A URL is put together from its fields, never parsed from pasted text.
#include "Gui/Servers/ServerUrl.h"

namespace CindralGui {

QUrl serverUrl(const KestServer& server, const QString& path)
{
    QString host = QString::fromStdString(server.ip.empty() ? server.hostTarget : server.ip);
    if (host.endsWith('.'))
        host.chop(1);
    QUrl url;
    url.setHost(host, QUrl::DecodedMode);
    constexpr int kHighestPort = 65535;
    if (!url.isValid() || url.host().isEmpty() || server.port < 1 || server.port > kHighestPort)
        return {};
    url.setScheme("http");
    url.setPort(server.port);
    url.setPath(path);
    return url;
}

QString uploadFileName(const QString& label)
{
    QString name = label;
    for (QChar& letter : name)
        if (letter.category() == QChar::Other_Control || letter == '"' || letter == '/' || letter == '\\')
            letter = '_';
    return name + ".kest";
}

QString pathOnServer(const QString& username, const QString& folder, const QString& subFolder,
                     const QString& label)
{
    QString path = "/";
    for (const QString& level : {username, folder, subFolder}) {
        if (level.isEmpty())
            break;
        path += level.toLower() + '/';
    }
    return path + uploadFileName(label);
}

} // namespace CindralGui
