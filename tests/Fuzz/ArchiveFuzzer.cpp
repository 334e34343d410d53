// A project's zip archive, as the workbench unpacks it.
// Checksums keep mutated entries from the readers behind it, so those have fuzzers of their own.
#include "Host/Archive.h"
#include "Host/Error.h"
#include "tests/Fuzz/Fuzzer.h"

void Testing::fuzz(std::string_view bytes)
{
    constexpr std::size_t kMaxBytes = 1 << 20;
    try {
        std::size_t total = 0;
        for (const Host::ArchiveEntry& entry : Host::readArchive(
                 bytes, [](const std::string& name) { return name != "GuiDocument.xml"; }, kMaxBytes))
            total += entry.bytes.size();
        require(total <= kMaxBytes, "the entries stay within the limit");
    } catch (const Host::Error&) {
    }
}
