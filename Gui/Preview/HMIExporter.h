// Writes "hmifile", the three.js script that shows a document's job on the machine's screen.
// The script's text comes from the host-free functions in Hmi/.
#pragma once

#include "Host/Document.h"

#include <string>
#include <string_view>

namespace Geometry {
struct BoundBox3d;
}

namespace CindralGui {

/// With `withStock`, the script of a tube job ends with the tube. A tube or a picture that cannot be built is
/// logged and left out: neither may cost a project its job.
class HMIExporter {
public:
    explicit HMIExporter(Host::Document document) : m_document(std::move(document)) {}

    /// The script of the document's job text, header and plot together. Reading it also refreshes the job
    /// time of the document's settings. Empty without a document or without any command. Throws what the job
    /// reader throws.
    std::string exportJob(std::string_view jobText, bool withStock) const;

    /// The script of the document's visible shapes, as white lines.
    std::string exportDocument(bool withStock) const;

private:
    std::string exportStock(const Geometry::BoundBox3d& bounds) const;

    Host::Document m_document;
};

} // namespace CindralGui
