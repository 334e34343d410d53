// Where a server is reached, and where it puts an upload.
// Names from the network and from documents can change neither.
#pragma once

#include "Gui/Servers/KestServer.h"

#include <QtCore/QUrl>

namespace CindralGui {

/// By the server's address, or else its host name. Empty when the record holds no usable host and port.
QUrl serverUrl(const KestServer& server, const QString& path);

/// The label and ".kest", with "_" for each character that could end a header or name a folder.
QString uploadFileName(const QString& label);

/// Such as "/ann/acme/Bracket.kest". The folders end at the first one that is empty.
QString pathOnServer(const QString& username, const QString& folder, const QString& subFolder,
                     const QString& label);

} // namespace CindralGui
