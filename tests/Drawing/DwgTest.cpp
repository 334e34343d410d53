// The DWG converter, run for real: what survives the way there and back, and what its failures say.
// Drawings from other programs are compared with their DXF twins in tests/Gui/DrawingImport.
#include "Drawing/DwgConverter.h"

#include "Drawing/Reader.h"
#include "Drawing/Writer.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "tests/Drawing/DwgFixtures.h"
#include "tests/Drawing/DxfText.h"
#include "tests/Harness/Files.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

namespace Drawing {
namespace {

std::string errorOf(const DwgConverter& converter, const std::string& dwg)
{
    try {
        converter.toDxf(dwg);
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(Dwg, DrawingComesBackInEveryVersion)
{
    // Tiny values are written with an exponent, whose trailing zero must survive.
    const Polyline slot{
        Polyline::Kind::Lightweight, {{{1.25e-10, 0}, 0}, {{30, 1.5e-20}, -0.5}, {{30, 10}, 0}}, true, {}};
    const Model model{Units::Inches, {{"Größe", 3}}, {{slot, "Größe", nullptr, false}}, {}};
    const Testing::TempDir folder;
    const std::string path = folder.path("-a \"b\"; c.dwg");
    for (const Version version : {Version::R15, Version::R18, Version::R24, Version::R27, Version::R32}) {
        SCOPED_TRACE(versionTag(version));
        saveDwg(model, version, path);
        EXPECT_EQ(Support::readFile(path).substr(0, 6), versionTag(version));
        const Model back = readFile(path);
        EXPECT_EQ(back.units, Units::Inches);
        ASSERT_EQ(back.entities.size(), 1U);
        EXPECT_EQ(back.entities[0].layer, "Größe");
        const auto& polyline = std::get<Polyline>(back.entities[0].shape);
        EXPECT_TRUE(polyline.closed);
        ASSERT_EQ(polyline.vertices.size(), 3U);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_LT(distance(polyline.vertices[i].point, slot.vertices[i].point), 1e-12);
            EXPECT_EQ(polyline.vertices[i].bulge, slot.vertices[i].bulge);
        }
    }
    EXPECT_THROW(saveDwg(model, Version::R21, path), Error);
}

TEST(Dwg, KeepsWhatTheLibraryAloneWouldLose)
{
    std::string dxf = writeDxf({}, Version::R24);
    const std::string entities = Testing::dxfGroups(
        "0 CIRCLE|5 A01|100 AcDbEntity|8 0|440 33554432|100 AcDbCircle|40 5|"
        "0 ELLIPSE|5 A02|100 AcDbEntity|8 0|100 AcDbEllipse|11 9|21 0|31 0.0000001|40 0.5|41 0|42 3");
    dxf.insert(dxf.find('\n', dxf.find("ENTITIES")) + 1, entities);
    const Model back = readDxf(DwgConverter().toDxf(DwgConverter().toDwg(dxf)));
    ASSERT_EQ(back.entities.size(), 2U);
    EXPECT_TRUE(back.entities[0].fullyTransparent);
    EXPECT_FALSE(back.entities[1].fullyTransparent);
}

TEST(Dwg, FailuresGiveTheirReason)
{
    const std::string damaged = "AC1018" + std::string(300, 'x');
    EXPECT_PRED2(Support::startsWith, errorOf({}, damaged),
                 "The drawing cannot be read: its DWG file is damaged, or holds what cannot be converted.\n"
                 "The converter's reason: ");
    const std::string reason = errorOf({}, brokenOffDwg(Version::R32, 2000));
    EXPECT_PRED2(Support::startsWith, reason, "The drawing cannot be read: its DWG file is damaged");
    EXPECT_GT(reason.size() - reason.find("reason: "), 20U) << reason;
    EXPECT_PRED2(Support::contains, errorOf({}, "AC1009..."), "older than R14");
    EXPECT_THROW(DwgConverter().toDxf("AC1040..."), UnsupportedVersion);
    EXPECT_PRED2(Support::contains, errorOf({"no-such-node"}, damaged), "need Node.js");

    const Testing::TempDir folder;
    const DwgConverter hanging{"node", folder.path(), std::chrono::milliseconds(200)};
    EXPECT_PRED2(Support::contains, errorOf(hanging, damaged), "not installed");
    folder.write("convert.mjs", "for (;;);");
    QDir().mkpath(QString::fromStdString(folder.path("node_modules/@node-projects/acad-ts")));
    EXPECT_PRED2(Support::contains, errorOf(hanging, damaged), "still being converted after 1 second,");
}

TEST(Dwg, AConverterThatADamagedDrawingStallsIsStoppedAtItsLimit)
{
    // Cut short, this drawing sends the converter round for many minutes, a sound one takes a second.
    const std::string stalling = brokenOffDwg(Version::R15, 2000);
    DwgConverter converter;
    converter.timeLimit = std::chrono::seconds(3);
    EXPECT_EQ(
        errorOf(converter, stalling),
        "The drawing cannot be read: its DWG file was still being converted after 3 seconds, which a sound "
        "file of its size never needs, so the conversion was stopped. The file is probably damaged.");
    EXPECT_EQ(runningConverters(), 0);

    // The limit follows the size: seconds for a small drawing, minutes for one of fifty megabytes.
    EXPECT_LE(DwgConverter::timeLimitFor(stalling.size()), std::chrono::seconds(15));
    EXPECT_LE(DwgConverter::timeLimitFor(150'000), std::chrono::seconds(15));
    EXPECT_GE(DwgConverter::timeLimitFor(50'000'000), std::chrono::minutes(5));
}

TEST(Dwg, WhileTheConverterRunsTheEventLoopIsServedAndCancelStopsIt)
{
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(10);
    int asked = 0;
    DwgConverter converter;
    converter.keepWaiting = [&] { return ++asked < 5; };
    EXPECT_THROW(converter.toDxf(brokenOffDwg(Version::R15, 2000)), Cancelled);
    EXPECT_EQ(asked, 5);
    EXPECT_GT(ticks, 10) << "the event loop stood still";
    EXPECT_EQ(runningConverters(), 0);
}

} // namespace
} // namespace Drawing
