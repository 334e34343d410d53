// What the user can do with the machines' servers:
// send a saved project to one, and keep their list.
#pragma once

#include "Gui/Servers/Upload.h"

class QWidget;

namespace Host {
class Document;
}

namespace CindralGui {

/// Asks for the server and the details, uploads the document's file as last saved, and tells how that went.
/// The status bar's progress bar shows meanwhile, from 0 to 100, for `options.progress` to move.
/// Does nothing for a null document, or while an earlier call is still sending.
void sendProject(const Host::Document& document, QWidget* dialogParent, const UploadOptions& options = {});

/// Shows the saved list, to add and delete servers and to open their web pages.
void manageKestServers();

} // namespace CindralGui
