// The moment in which a document still exists, but nothing of it can be shown any more,
// and a word of ours before the host asks about closing a document that has changed.
// The host activates another document before it says that this one is deleted.
#pragma once

#include <functional>
#include <vector>

namespace Host {

class Document;

/// Whether the document has lost its views and view providers, which must not be asked for then.
bool isClosing(const Document& document);

/// What the user has decided about documents that are about to be closed.
struct ClosingAnswer {
    /// Nothing closes.
    bool cancel = false;
    /// To be closed without the host's question: the user has chosen to drop their changes.
    std::vector<Document> discard;
};

/// Asks `handler`, before the host asks its own question, whenever the user closes the last window of a
/// document, closes all windows or quits the host. It gets the documents that would close. A document that it
/// saves meanwhile closes without a question; the host asks about the others as it always does. A document
/// closed by a script is not asked about. A later call replaces the handler; call it whenever the host may
/// have made its Close All command.
void guardClosing(std::function<ClosingAnswer(const std::vector<Document>&)> handler);

} // namespace Host
