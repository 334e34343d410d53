// The DWG copy that comes with the screen script of a real document.
// Its content and versions are tested without the host.
#include "Drawing/Reader.h"
#include "Gui/Preview/HMIExporter.h"
#include "tests/Harness/HostTest.h"

namespace CindralGui {
namespace {

using DwgCopyOfProjectTest = Testing::HostTest;

TEST_F(DwgCopyOfProjectTest, LiesBesideTheProjectAndNeverCostsTheScript)
{
    const char* const job = "0 PU\r\n1 tool_change\r\n1 1 AC\r\n1 PD\r\n1 1 AC\r\n10 5 AC\r\n1 PU\r\n";
    const Host::Document document = Host::Document::create();
    const std::string script = HMIExporter(document).exportJob(job, true);
    ASSERT_FALSE(script.empty());

    const Testing::ScopedEnvironment variable("ORVANE_DWG", "2018");
    document.setFileName(temp.path("bracket.kest"));
    EXPECT_EQ(HMIExporter(document).exportJob(job, true), script);
    const Drawing::Model copy = Drawing::readFile(temp.path("bracket_inch_qvj.dwg"));
    ASSERT_EQ(copy.entities.size(), 1U);
    EXPECT_EQ(copy.entities[0].layer, "CUT");
    EXPECT_LT(distance(std::get<Drawing::Polyline>(copy.entities[0].shape).vertices.back().point, {10, 5}),
              1e-5);

    document.setFileName(temp.path("missing/bracket.kest"));
    EXPECT_EQ(HMIExporter(document).exportJob(job, true), script);
    EXPECT_THAT(Testing::consoleText(), testing::HasSubstr("Error saving DWG file: "));
}

} // namespace
} // namespace CindralGui
