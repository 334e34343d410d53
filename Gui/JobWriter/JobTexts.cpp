// Writes the texts of a job from its value form.
// The parts are measured first, because the wrap and the seam depend on their extent.
#include "Gui/JobWriter/JobTexts.h"

#include "Gui/Contours/Contour.h"
#include "Gui/JobWriter/ContourWriter.h"
#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobCopies.h"
#include "Gui/JobWriter/JobEmitter.h"
#include "Gui/JobWriter/JobHeader.h"
#include "Gui/JobWriter/JobStock.h"
#include "Gui/JobWriter/PartWriter.h"

#include <algorithm>

namespace CindralGui {

using Geometry::BoundBox3d;

namespace {

/// The shapes of all groups. Cut and engraved texts join this box as they are written.
BoundBox3d boxOfShapes(const Job& job)
{
    BoundBox3d box;
    for (const JobPartGroup& group : job.groups) {
        box.add(group.referenceBox);
        for (const auto* items : {&group.raster, &group.engrave, &group.cut}) {
            for (const JobItem& item : *items) {
                // Pictures and texts are passed over here. `boxOfPictures` measures those of the
                // raster lists.
                if (const auto* part = std::get_if<JobPart>(&item))
                    box.add(part->box);
            }
        }
    }
    return box;
}

// The fallback for a job without measured shapes. It looks at the raster lists alone and skips the
// shapes in them.
BoundBox3d boxOfPictures(const Job& job)
{
    BoundBox3d box;
    for (const JobPartGroup& group : job.groups) {
        for (const JobItem& item : group.raster) {
            if (const auto* image = std::get_if<JobImage>(&item)) {
                // The box is built from the centre, so half of the patch size goes to either side.
                const Geometry::Vector3d half = image->patchSize() / 2.0;
                box.add(BoundBox3d::spanning(image->centre - half, image->centre + half));
            } else if (const auto* text = std::get_if<JobText>(&item)) {
                for (const Contour& outline : text->outlines)
                    box.add(contourBoundBox(outline));
            }
        }
    }
    return box;
}

/// What sets the pitch of the copies: the parts, or else the pictures.
BoundBox3d boxOfOneCopy(const Job& job, BoundBox3d written)
{
    // In the outline form the box passed in did not start from the shapes, so they are added here.
    // In the machine form they are already in it, and adding them again changes nothing.
    written.add(boxOfShapes(job));
    if (!written.isValid())
        written = boxOfPictures(job);
    // With nothing to measure, the box spans two default vectors, so that no invalid box is handed
    // on.
    return written.isValid() ? written : BoundBox3d::spanning({}, {});
}

// A tube that is too small also has the stock type Sheet. It is tested first, so that it gets its
// own warning and not the one about an unknown shape as well.
WrapQVJ wrapFor(const Job& job, const BoundBox3d& jobBox, JobMessages& messages)
{
    if (isTubeTooSmall(job.settings))
        messages.warn("Invalid Diameter. Diameter too small.");
    else if (job.settings.tube && stockTypeOf(job.settings) == StockType::Sheet)
        messages.warn("The tube shape \"" + job.settings.tubeShape +
                      "\" is not known, so the job is written for a flat sheet.");
    // A job without shapes has nothing that could close round the tube.
    return wrapOf(job.settings, job.tubeWrapTol, jobBox.isValid() ? jobBox.lengthY() : 0.0);
}

// `jobBox` is copied into the cut, which the callers then pass on to `writeParts`. Later steps
// must therefore read `cut.jobBox`, not the box that was measured at first.
JobCut cutOf(const Job& job, WrapQVJ wrap, const BoundBox3d& jobBox)
{
    return {std::move(wrap),         jobBox,          job.settings.kerfCompensation,
            job.settings.kerfOffset, job.endCutOrder, job.cut2DEdgeTolInch};
}

std::string startPlot(const Cindral::JobSettings& settings)
{
    std::string plot;
    appendJobLine(plot, {"start_plot CYCLE_START"});
    // The tube setting decides, not the stock type, so the line is also written for a tube that is
    // treated as a sheet.
    if (settings.tube)
        appendJobLine(plot, {"16 1032 set_port", "`", "Show in orthogonal view"});
    return plot;
}

// The order is fixed by what each step needs: boxes, wrap, body, copies, header. The header comes
// last because it takes the finished body and the final box.
JobTexts textsOf(const Job& job, JobForm form, PictureCache& pictures, JobMessages& messages)
{
    if (job.groups.empty())
        return {};
    const bool outlines = form == JobForm::Outlines;
    const BoundBox3d shapes = outlines ? BoundBox3d() : boxOfShapes(job);
    // Outlines get a default wrap and skip `wrapFor`, so this form gives no warnings about the
    // stock.
    JobCut cut = cutOf(job, outlines ? WrapQVJ() : wrapFor(job, shapes, messages), shapes);

    JobEmitter body(cut.wrap, {});
    writeParts(body, job, outlines ? PartMode::Outlines : PartMode::Machine, cut, pictures, messages);

    std::string plot = startPlot(job.settings);
    if (hasCopies(job.settings)) {
        writeFinalLift(body);
        // The pitch comes from the box of a single copy, so this must run before the box is
        // widened below.
        const auto farthest = writeCopies(plot, body, job.settings, boxOfOneCopy(job, cut.jobBox));
        // Joining the box with itself moved to the farthest copy covers the whole row. A box from
        // 0 to 10 with a farthest offset of 30 becomes 0 to 40.
        cut.jobBox.add(cut.jobBox.moved(farthest));
    } else {
        // The pen is lifted before the text is taken, so that the lift is part of the plot.
        body.penUp();
        plot += body.text();
    }
    appendJobLine(plot, {"end_plot"});
    return {std::move(plot), writeHeader(job.settings, job.hostVersion, cut.wrap, cut.jobBox, body)};
}

std::string rawTextOf(const Job& job, PictureCache& pictures, JobMessages& messages)
{
    if (job.groups.empty())
        return {};
    const Cindral::JobSettings& settings = job.settings;
    // The default wrap keeps the moves flat even for a tube. The measured box still goes in, as
    // the header needs it.
    JobCut cut = cutOf(job, WrapQVJ(), boxOfShapes(job));

    JobEmitter::Options options;
    options.writeShapeInfo = true;
    if (settings.stepRepeat) {
        // The minimum borders are taken off the coordinates: a border of 12 shifts the parts by
        // -12.
        options.shiftX = -settings.minBorderX;
        options.shiftY = -settings.minBorderY;
    }
    JobEmitter body(cut.wrap, options);
    writeParts(body, job, PartMode::Raw, cut, pictures, messages);
    body.penUp();

    // The moves are flat, but the header describes the real stock.
    const WrapQVJ stock = wrapFor(job, cut.jobBox, messages);
    // The header stands before the body in the text but is made after it, since it depends on the
    // body and on the box as the parts have left it.
    std::string text = startPlot(settings) + writeHeader(settings, job.hostVersion, stock, cut.jobBox, body);
    // The copies are not written out here. The comment alone carries the step and repeat settings.
    if (settings.stepRepeat)
        text += stepRepeatComment(settings, stock);
    text += body.text();
    appendJobLine(text, {"end_plot"});
    return text;
}

} // namespace

void JobMessages::warn(const std::string& text)
{
    // `writeSavedJob` examines the same stock twice, once for each text, so the same warning can
    // arrive twice. The first one keeps its place.
    if (std::find(warnings.begin(), warnings.end(), text) == warnings.end())
        warnings.push_back(text);
}

JobTexts writeJob(const Job& job, JobForm form, JobMessages& messages)
{
    PictureCache pictures;
    return textsOf(job, form, pictures, messages);
}

std::string writeRawJob(const Job& job, JobMessages& messages)
{
    PictureCache pictures;
    return rawTextOf(job, pictures, messages);
}

SavedJob writeSavedJob(const Job& job, JobMessages& messages)
{
    PictureCache pictures;
    // Braces evaluate from left to right, so the machine texts are written first and their
    // warnings come first. Both runs share one picture cache.
    return {textsOf(job, JobForm::Machine, pictures, messages), rawTextOf(job, pictures, messages)};
}

} // namespace CindralGui
