// Tells the host's own bookkeeping from a change.
// A recompute reports the shape of every feature that was moved since the last one, changed or not.
#pragma once

namespace Host {

class Document;

bool isRecomputing(const Document& document);

} // namespace Host
