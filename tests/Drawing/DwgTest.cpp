// The DWG converter, run for real: what survives the way there and back, and what its failures say.
// Drawings from other programs are compared with their DXF twins in tests/Gui/DrawingImport.
#include "Drawing/DwgChecksums.h"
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

#include <random>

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

/// A converter that never answers, as one that a damaged drawing sends round in circles.
DwgConverter hangingConverter(const Testing::TempDir& folder, std::chrono::milliseconds limit = {})
{
    folder.write("convert.mjs", "setInterval(() => {}, 1000);");
    QDir().mkpath(QString::fromStdString(folder.path("node_modules/@node-projects/acad-ts")));
    return {"node", folder.path(), limit};
}

/// The bits of the bytes at these places turned over.
std::string flipped(std::string bytes, const std::vector<std::size_t>& places)
{
    for (const std::size_t at : places)
        bytes.at(at) = static_cast<char>(~bytes.at(at));
    return bytes;
}

/// The entities section of a converted drawing; its header holds the time of the conversion.
std::string entitiesOf(const std::string& dxf)
{
    const std::size_t start = dxf.find("ENTITIES");
    return start == std::string::npos ? std::string() : dxf.substr(start, dxf.find("ENDSEC", start) - start);
}

std::vector<std::size_t> randomPlaces(std::size_t count, std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < count; ++i)
        places.push_back(std::uniform_int_distribution<std::size_t>(0, size - 1)(random));
    return places;
}

const std::string kDamaged =
    "The drawing cannot be read: its DWG file is damaged. Its own check sums show that "
    "it has changed since it was saved, so its parts would come in bent.\n"
    "Please ask for a sound copy of the drawing.\n\nDetails: ";

TEST(Dwg, FailuresGiveTheirReason)
{
    // The 2007 format is not checked, so its damage reaches the converter.
    const std::string damaged = "AC1021" + std::string(300, 'x');
    EXPECT_EQ(
        errorOf({}, damaged),
        "The drawing cannot be read: its DWG file is damaged, or holds what cannot be converted.\n"
        "Please ask for a sound copy of the drawing, or for one saved as DXF.\n\n"
        "Details: the converter stopped with \"Cannot read properties of undefined (reading 'seeker')\"");
    EXPECT_EQ(errorOf({}, brokenOffDwg(Version::R32, 2000)),
              kDamaged + "the file is cut short: it ends at byte 2000, before what it lists.");
    EXPECT_PRED2(Support::contains, errorOf({}, "AC1009..."), "older than R14");
    EXPECT_THROW(DwgConverter().toDxf("AC1040..."), UnsupportedVersion);
    EXPECT_PRED2(Support::contains, errorOf({"no-such-node"}, damaged), "need Node.js");

    const Testing::TempDir folder;
    const DwgConverter missing{"node", folder.path(), std::chrono::milliseconds(200)};
    EXPECT_PRED2(Support::contains, errorOf(missing, damaged), "not installed");
    EXPECT_PRED2(Support::contains,
                 errorOf(hangingConverter(folder, std::chrono::milliseconds(200)), damaged),
                 "still being converted after 1 second,");
}

TEST(Dwg, DamageThatTheFilesOwnCheckSumsShowIsRefusedBeforeItIsConverted)
{
    for (const Version version : {Version::R15, Version::R18, Version::R24, Version::R27, Version::R32}) {
        SCOPED_TRACE(versionTag(version));
        const std::string sound = plateDwg(version);
        EXPECT_EQ(findDwgDamage(sound), std::nullopt);
        // Any byte of a file of ours that the sums do not cover, such as a sentinel or the padding of a page,
        // may change without changing the drawing. A sample of them is converted to see.
        const std::string drawing = entitiesOf(DwgConverter().toDxf(sound));
        ASSERT_PRED2(Support::contains, drawing, "LWPOLYLINE");
        std::vector<std::size_t> unchecked;
        for (std::size_t at = 0; at < sound.size(); ++at)
            if (!findDwgDamage(flipped(sound, {at})))
                unchecked.push_back(at);
        EXPECT_LT(unchecked.size(), sound.size() / 8);
        constexpr std::size_t kSampled = 4;
        for (std::size_t i = 0; i < unchecked.size(); i += unchecked.size() / kSampled + 1) {
            // The version and the code page are read, and have no sum.
            if (unchecked[i] < 0x20)
                continue;
            SCOPED_TRACE(unchecked[i]);
            EXPECT_EQ(entitiesOf(DwgConverter().toDxf(flipped(sound, {unchecked[i]}))), drawing);
        }
    }
    EXPECT_EQ(findDwgDamage(flipped(plateDwg(Version::R15), {600})),
              "the header variables do not match their check sum");
    EXPECT_EQ(findDwgDamage(flipped(plateDwg(Version::R18), {0x90})),
              "the file header does not match its check sum");

    if (Testing::samplesDir().empty())
        GTEST_SKIP();
    // Drawings of another program, sound, with ten bytes turned over, and with a kilobyte wiped out.
    for (const char* name : {"example_r14", "example_2004", "example_2018"}) {
        SCOPED_TRACE(name);
        const std::string sound = Support::readFile(Testing::samplesDir() + "/dwg/" + name + ".dwg");
        EXPECT_EQ(findDwgDamage(sound), std::nullopt);
        for (const unsigned seed : {1U, 2U, 3U}) {
            EXPECT_NE(findDwgDamage(flipped(sound, randomPlaces(10, sound.size(), seed))), std::nullopt);
            std::string wiped = sound;
            wiped.replace(sound.size() * seed / 4, 1024, 1024, '\0');
            EXPECT_NE(findDwgDamage(wiped), std::nullopt);
        }
    }
    std::string wiped = Support::readFile(Testing::samplesDir() + "/dwg/example_r14.dwg");
    wiped.replace(60000, 1024, 1024, '\0');
    const std::string message = errorOf({}, wiped);
    EXPECT_PRED2(Support::startsWith, message, kDamaged + "the object with the handle ");
    EXPECT_PRED2(Support::contains, message, " does not match its check sum.");
}

TEST(Dwg, AConverterThatADrawingStallsIsStoppedAtItsLimit)
{
    const Testing::TempDir folder;
    EXPECT_EQ(
        errorOf(hangingConverter(folder, std::chrono::seconds(3)), plateDwg(Version::R15)),
        "The drawing cannot be read: its DWG file was still being converted after 3 seconds, which a sound "
        "file of its size never needs, so the conversion was stopped. The file is probably damaged.");
    EXPECT_EQ(runningConverters(), 0);

    // The limit follows the size: seconds for a small drawing, minutes for one of fifty megabytes.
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
    const Testing::TempDir folder;
    DwgConverter converter = hangingConverter(folder);
    converter.keepWaiting = [&] { return ++asked < 5; };
    EXPECT_THROW(converter.toDxf(plateDwg(Version::R15)), Cancelled);
    EXPECT_EQ(asked, 5);
    EXPECT_GT(ticks, 10) << "the event loop stood still";
    EXPECT_EQ(runningConverters(), 0);
}

} // namespace
} // namespace Drawing
