// Raster shapes, texts and image files, from the job's value to the pictures that read back.
// The resolution is the default one: 200 dots an inch in x and 625 in y.
#include "Gui/JobWriter/JobError.h"
#include "tests/Gui/JobWriter/JobFixtures.h"
#include "tests/Harness/Files.h"

#include <BRep_Builder.hxx>
#include <QImage>
#include <TopoDS_Compound.hxx>

#include <gmock/gmock.h>

#include <random>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::ElementsAre;

// Shapes, texts and image files are placed in the raster list of a job, written to a plot and read
// back as pictures, so writer and reader are tested together. The tests then look at single
// pixels, at the number of pictures, or at the values that hold their place and size. Higher pixel
// values stand for darker burning and 0 for blank. Images pass through a temporary folder, which
// must live until the job has been written.
Job rasterJob(std::vector<JobItem> items, Job job = sheetJob({}))
{
    job.groups[0].raster = std::move(items);
    return job;
}

std::vector<JobCommand> picturesOf(const Job& job)
{
    return readBack(job, JobCommand::kPicture);
}

int pixelAt(const JobCommand& picture, int column, int row)
{
    // Rows follow each other from the top without gaps, and value 4 is the row length. A place
    // beyond the end throws.
    return picture.pixels.at(static_cast<std::size_t>(row * static_cast<int>(picture.values[4]) + column));
}

/// Saves the image, and gives it a patch in which each of its pixels is `dots` by `dots`.
JobImage placed(const QImage& image, const TempDir& folder, int dots = 1)
{
    const std::string path = folder.path("image.png");
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    // The spare half dot keeps rounding from losing a dot: 2 pixels of 2 dots ask for 4.5 dots and
    // get 4.
    return {path,
            {25.4, 50.8},
            (image.width() * dots + 0.5) * 25.4 / 200,
            (image.height() * dots + 0.5) * 25.4 / 625};
}

TEST(RasterJob, AShapeIsFilledUprightWithItsHoleLeftBlank)
{
    const Job job = rasterJob({rectanglePart(25.4, 25.4, 25.4, 50.8), circlePart(31.75, 63.5, 3)});
    EXPECT_THAT(linesOf(textsOf(job).plot),
                ElementsAre("start_plot CYCLE_START", "0.20000 SPU", "0 PU", "1 241 set_port",
                            "16 tool_change", "0.20000 SPU", "0.10000 SPU", "1.50000 2.00000 0.10000 U",
                            "16 PD", "PICT2", "16 PU", "end_plot"));
    const JobCommand picture = picturesOf(job).at(0);
    // The first two values are the centre in millimetres. One inch gives 201 columns, filled up to
    // 204, and two inches give 1251 rows.
    EXPECT_THAT(picture.values,
                testing::Pointwise(testing::FloatNear(0.001F),
                                   {38.1F, 50.8F, 0.F, 0.F, 204.F, 1251.F, 200.F, 625.F, 1.5F, 2.F, 0.F}));
    // The hole's centre lies 12.7 mm below the top, which is 312 rows. Row 938 is its mirror
    // image, so a picture painted upside down would be blank there instead.
    EXPECT_EQ(pixelAt(picture, 50, 312), 0); // the hole: left, and near the top
    EXPECT_EQ(pixelAt(picture, 150, 312), 215);
    EXPECT_EQ(pixelAt(picture, 50, 938), 215);
}

TEST(RasterJob, NearbyOutlinesShareAPictureUnlessTheyLieOnDifferentSides)
{
    const auto twoApart = [](double gap) {
        return std::vector<JobItem>{rectanglePart(0, 5, 5, 5), rectanglePart(0, 10 + gap, 5, 5)};
    };
    EXPECT_EQ(picturesOf(rasterJob(twoApart(20))).size(), 1U);
    EXPECT_EQ(picturesOf(rasterJob(twoApart(30))).size(), 2U);
    // The third bridges the first two.
    EXPECT_EQ(picturesOf(rasterJob({rectanglePart(0, 0, 5, 5), rectanglePart(50, 0, 5, 5),
                                    rectanglePart(25, 0, 5, 5)}))
                  .size(),
              1U);

    // One part is one picture, however far apart its pieces lie.
    TopoDS_Compound pieces;
    BRep_Builder builder;
    builder.MakeCompound(pieces);
    for (const JobItem& piece : twoApart(50))
        builder.Add(pieces, std::get<JobPart>(piece).shape);
    const auto ofOnePart = picturesOf(rasterJob({JobPart{"Pieces", "Pieces", pieces}}));
    ASSERT_EQ(ofOnePart.size(), 1U);
    EXPECT_EQ(ofOnePart[0].values[5], std::round(60 / 25.4 * 625) + 1); // rows from y = 5 to 65

    // The same gap of 20 mm made one picture on the sheet. Here the pieces lie on two sides of the
    // tube, a quarter turn apart, and 20 mm is the distance from the axis to a side.
    const auto onTube = picturesOf(rasterJob(twoApart(20), tubeJob("Square", 40, 40, {})));
    ASSERT_EQ(onTube.size(), 2U);
    EXPECT_EQ(onTube[0].values[3], -0.5F);
    EXPECT_EQ(onTube[1].values[3], -0.25F);
    EXPECT_NEAR(onTube[1].values[10], 20 / 25.4, 0.0001);
}

TEST(RasterJob, ATextIsBurntOnceHoweverManyGroupsThereAre)
{
    Job job = rasterJob({JobText{{{{0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {0, 0, 0}}}}});
    // The second group has no raster items, and the text of the first must not be burnt again for
    // it.
    job.groups.push_back({{}, {}, {rectanglePart(30, 0, 5, 5)}});
    EXPECT_EQ(picturesOf(job).size(), 1U);
}

TEST(RasterJob, APictureLongerThanThePainterReachesIsPaintedWhole)
{
    const JobCommand picture = picturesOf(rasterJob({rectanglePart(0, 0, 1.27, 60 * 25.4)})).at(0);
    // 60 inches at 625 dots are 37500 rows, and one more for the edge. The rows checked lie on
    // both sides of 32000 and close to both ends.
    ASSERT_EQ(picture.values[5], 37501);
    for (const int row : {10, 31999, 32000, 33000, 37490})
        EXPECT_EQ(pixelAt(picture, 5, row), 215) << row;
}

TEST(RasterJob, AnImageBurnsWhereItIsDarkAndNotWhereItIsTransparent)
{
    const TempDir folder;
    // The third colour is black but fully transparent, so it must stay blank. The grey of 55 burns
    // with 255 - 55 = 200.
    const QVector<QRgb> colours{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgba(0, 0, 0, 0), qRgb(55, 55, 55)};
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable(colours);
    for (int i = 0; i < 4; ++i)
        indexed.setPixel(i % 2, i / 2, static_cast<uint>(i));

    // The same picture with a palette and with direct colours, since the two store transparency in
    // different ways.
    for (const QImage& image : {indexed, indexed.convertToFormat(QImage::Format_ARGB32)}) {
        const JobCommand picture = picturesOf(rasterJob({placed(image, folder, 2)})).at(0);
        EXPECT_THAT(picture.pixels,
                    ElementsAre(255, 255, 0, 0, 255, 255, 0, 0, 0, 0, 200, 200, 0, 0, 200, 200));
        EXPECT_NEAR(picture.values[1], 50.8, 0.001);
    }
}

TEST(RasterJob, AnImageIsScaledAsTheLibrarysFastScalingScalesIt)
{
    // 19 by 6 pixels to 200 by 3 dots: every row's middle falls on an edge between two pixels, and the
    // library's fixed point picks a pixel short of the exact one in some columns.
    const TempDir folder;
    QImage image(19, 6, QImage::Format_RGB32);
    for (int i = 0; i < 19 * 6; ++i)
        image.setPixel(i % 19, i / 19, qRgb(i * 2, i * 2, i * 2));
    const std::string path = folder.path("image.png");
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    const JobImage patch{path, {25.4, 50.8}, 200.5 * 25.4 / 200, 3.5 * 25.4 / 625};

    // The library scales its own copy for comparison. The colours are inverted because dark pixels
    // burn.
    QImage expected = image;
    expected.invertPixels();
    expected = expected.scaled(200, 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                   .convertToFormat(QImage::Format_Grayscale8);
    const JobCommand picture = picturesOf(rasterJob({patch})).at(0);
    ASSERT_EQ(picture.values[5], 3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 200; ++column)
            EXPECT_EQ(pixelAt(picture, column, row), expected.constScanLine(row)[column])
                << column << ' ' << row;
    }
}

TEST(RasterJob, CopiesOfAnImageAloneAreWholeAndAPitchApart)
{
    // Noise gives a long block, with line feeds and command words among its bytes.
    const TempDir folder;
    // 400 is a multiple of four, so the image has no filling bytes at the ends of its rows and can
    // be compared as one run.
    QImage image(400, 625, QImage::Format_Grayscale8);
    std::mt19937 random(1);
    std::generate_n(image.bits(), image.sizeInBytes(), [&] { return static_cast<uchar>(random()); });
    Job job = rasterJob({placed(image, folder)});
    job.settings.stepRepeat = true;
    job.settings.stepRepeatCountX = 2;
    job.settings.minBorderX = 0;

    const auto pictures = picturesOf(job);
    ASSERT_EQ(pictures.size(), 2U);
    // This has to come after the file was saved, or the job would burn the inverted image.
    image.invertPixels();
    for (const JobCommand& picture : pictures)
        EXPECT_TRUE(
            std::equal(picture.pixels.begin(), picture.pixels.end(), image.bits(), image.bits() + 400 * 625));
    // 400 dots at 200 an inch are 50.8 mm, and the gap between copies adds 10.
    EXPECT_NEAR(pictures[1].values[0] - pictures[0].values[0], 50.8 + 10, 0.05);
}

TEST(RasterJob, ASaveGivesTheSameTextsAsWritingEachByItself)
{
    const TempDir folder;
    QImage image(8, 8, QImage::Format_Grayscale8);
    image.fill(40);
    for (const Job& stock : {sheetJob({}), tubeJob("Square", 40, 40, {})}) {
        // On the tube the two shapes are two pictures, and in its flat raw job one.
        const Job job =
            rasterJob({placed(image, folder), rectanglePart(0, 5, 5, 5), rectanglePart(0, 30, 5, 5)}, stock);
        // Both texts come from one call here, which must not reuse a picture where the two jobs
        // group their shapes differently.
        JobMessages messages;
        const SavedJob saved = writeSavedJob(job, messages);
        EXPECT_EQ(saved.machine.plot, textsOf(job).plot);
        EXPECT_EQ(saved.raw, rawTextOf(job));
    }
}

TEST(RasterJob, WhatCannotBeMadeIsReported)
{
    JobMessages messages;
    // The writer is called directly, because the shared helper would fail the test on the warning
    // that is expected here.
    const JobTexts texts =
        writeJob(rasterJob({JobImage{"missing.png", {}, 10, 10}}), JobForm::Machine, messages);
    EXPECT_THAT(messages.warnings, ElementsAre("Processing Image failed. Try again."));
    // The block is still written, as an empty picture: 20 bytes of head and 2 of data.
    EXPECT_THAT(texts.plot, testing::HasSubstr("16 PD\r\n22 PICT2\r"));

    // At this size the picture would have about 2.4 million columns and 7.4 million rows, so the
    // job is refused as a whole.
    EXPECT_THROW(textsOf(rasterJob({rectanglePart(0, 0, 300000, 300000)})), JobError);
    Job noResolution = rasterJob({rectanglePart(0, 0, 5, 5)});
    // Without dots an inch in y no number of rows can be worked out, so this is an error and not a
    // warning.
    noResolution.settings.rasterDpiY = 0;
    EXPECT_THROW(textsOf(noResolution), JobError);
}

} // namespace
} // namespace CindralGui
