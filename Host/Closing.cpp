// Tells a document that is being closed
// by the loss of its GUI side.
#include "Host/Closing.h"

#include "Host/Application.h"
#include "Host/Python/Bridge.h"

namespace Host {

bool isClosing(const Document& document)
{
    return document.exists() && hasGui() &&
           Python::call([&] { return Python::findGuiDocument(document).is_none(); });
}

} // namespace Host
