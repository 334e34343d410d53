// The moment in which a document still exists, but nothing of it can be shown any more.
// The host activates another document before it says that this one is deleted.
#pragma once

namespace Host {

class Document;

/// Whether the document has lost its views and view providers, which must not be asked for then.
bool isClosing(const Document& document);

} // namespace Host
