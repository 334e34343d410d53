// The archive reader on a zip that Python wrote,
// whole and damaged.
#include "Host/Archive.h"
#include "Host/Error.h"
#include "tests/Harness/Files.h"

#include <gtest/gtest.h>

namespace {

bool all(const std::string& /*name*/)
{
    return true;
}

TEST(Archive, GivesTheTrueBytesOrFails)
{
    const std::string zip = Testing::runPython({"-c", R"(
import io, sys, zipfile
data = io.BytesIO()
with zipfile.ZipFile(data, "w") as z:
    z.writestr("packed", "0123456789" * 5000, zipfile.ZIP_DEFLATED)
    z.writestr("empty", "", zipfile.ZIP_DEFLATED)
    z.writestr("stored", "plain")
sys.stdout.buffer.write(data.getvalue()))"})
                                .output;

    const auto entries = Host::readArchive(zip, all);
    ASSERT_EQ(entries.size(), 3U);
    // "packed" has 50000 bytes, so these are its last 12, and offset 49988 falls on an 8.
    EXPECT_EQ(entries[0].bytes.substr(49988), "890123456789");
    EXPECT_EQ(entries[1].bytes, "");
    EXPECT_EQ(entries[2].bytes, "plain");
    // The contents add up to 50000 + 0 + 5 = 50005 bytes, one more than this limit.
    EXPECT_THROW(Host::readArchive(zip, all, 50004), Host::Error);

    // This signature starts the zip's central directory, so each of these lengths cuts the file
    // before it.
    for (std::size_t length = 0; length < zip.find("PK\1\2"); ++length)
        EXPECT_THROW(Host::readArchive(zip.substr(0, length), all), Host::Error) << length;
    // Byte 60 lies in the packed data. The flip in "plain" leaves readable text of the same
    // length, which the checksum gives away.
    for (const std::size_t at : {std::size_t{60}, zip.find("plain")}) {
        std::string damaged = zip;
        damaged[at] ^= 1;
        EXPECT_THROW(Host::readArchive(damaged, all), Host::Error) << at;
    }
}

} // namespace
