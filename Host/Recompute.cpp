// Tells the host's own bookkeeping from a change.
// The document knows whether it is being recomputed.
#include "Host/Python/Bridge.h"

#include "Host/Recompute.h"

namespace Host {

bool isRecomputing(const Document& document)
{
    return Python::call([&] { return Python::require(document).attr("Recomputing").cast<bool>(); });
}

} // namespace Host
