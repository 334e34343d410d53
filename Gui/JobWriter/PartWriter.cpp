// Writes the items of every part group into the body.
// Pictures are made and encoded one at a time, so only one is ever in memory at its full size.
#include "Gui/JobWriter/PartWriter.h"

#include "App/PartNumber.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/CutPath.h"
#include "Gui/JobWriter/ContourWriter.h"
#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobEmitter.h"
#include "Gui/JobWriter/JobTexts.h"
#include "Gui/JobWriter/RasterBlock.h"
#include "Gui/JobWriter/RasterRendering.h"

namespace CindralGui {

namespace {

/// A label of digits alone is a name, not a number at the end of one.
int contourIdOf(std::string_view label)
{
    // "Part12" gives 12. "Part" has no number and "12" has nothing before its digits, so both give
    // 0.
    return Cindral::withoutTrailingDigits(label).empty() ? 0 : Cindral::trailingNumber(label).value_or(0);
}

/// The tool path of a cut part, as the raw job describes it.
void describeToolPath(ShapeInfo& info, const PartCut& placed)
{
    info.hasToolPath = true;
    // False both for an offset to the outside and for a part without any offset.
    info.offsetSide = placed.offset && placed.offset->inside;
    for (const TabPoint& tab : placed.tabs)
        info.tabs.push_back({tab.point, tab.tabLength, static_cast<int>(tab.flags)});
}

// Holds references to the caller's emitter, cut, cache and messages, so it must not outlive the
// `writeParts` call that makes it. Of the job it copies only the raster settings; the groups come
// in one by one through `writeGroup`.
class PartWriter {
public:
    PartWriter(JobEmitter& out, const Job& job, PartMode mode, JobCut& cut, PictureCache& pictures,
               JobMessages& messages)
        : m_out(out),
          m_mode(mode),
          m_cut(cut),
          m_pictures(pictures),
          m_messages(messages),
          m_raster{job.settings.rasterDpiX, job.settings.rasterDpiY, job.rasterOneDirection}
    {}

    void writeGroup(const JobPartGroup& group)
    {
        // Image files go out as pictures in every mode. Only raster shapes and texts change form:
        // contours for `Outlines`, filled pictures otherwise.
        writeImages(group.raster);
        if (m_mode == PartMode::Outlines)
            writeContours(group.raster, JobTool::Raster);
        else
            writeFilledOutlines(group);
        writeContours(group.engrave, JobTool::Engrave);
        writeContours(group.cut, JobTool::Cut);
    }

private:
    void writeImages(const std::vector<JobItem>& items)
    {
        for (const JobItem& item : items) {
            const auto* image = std::get_if<JobImage>(&item);
            if (!image)
                continue;
            // The key is the address of the image inside the job's item list. A cache therefore
            // serves one job only, whose lists must not change between two writes. A file that
            // fails to load is cached too, so a second write neither tries nor warns again.
            if (m_pictures.images.count(image) == 0)
                m_pictures.images[image] = loadImage(*image);
            writeRaster(m_pictures.images[image]);
        }
    }

    void writeFilledOutlines(const JobPartGroup& group)
    {
        // On a tube `made` is the local map, so the pictures are made afresh in each call and
        // dropped at its end. On a sheet it is the shared cache, and a second write of the same
        // group skips the rendering.
        decltype(m_pictures.filledOutlines) forThisTube;
        auto& made = m_cut.wrap.isTube() ? forThisTube : m_pictures.filledOutlines;
        if (made.count(&group) == 0)
            made[&group] = fillOutlines(group.raster);
        for (const EncodedPicture& picture : made[&group])
            writeRaster(picture);
    }

    void writeRaster(const EncodedPicture& picture)
    {
        // For filled outlines on stock with corners, z can be a side number instead of a height:
        // `clusterOutlines` puts it into the box whose centre arrives here. An outline a quarter
        // turn round has u = 0.25, and so z = 2.
        writePicture(m_out, picture.block, U5_Pnt(picture.centre.x, picture.centre.y, picture.centre.z));
    }

    EncodedPicture loadImage(const JobImage& image)
    {
        // A file that cannot be read does not stop the job. `prepareImage` answers a null source
        // with a null picture, which is then encoded as a block of 0 by 0 pixels.
        QImage source(QString::fromStdString(image.path));
        if (source.isNull())
            m_messages.warn("Processing Image failed. Try again.");
        return {encode(prepareImage(std::move(source), image, m_raster)), {image.centre.x, image.centre.y}};
    }

    std::vector<EncodedPicture> fillOutlines(const std::vector<JobItem>& items)
    {
        std::vector<EncodedPicture> pictures;
        for (const RasterCluster& cluster : clusterOutlines(collectRasterOutlines(items), m_cut.wrap)) {
            const QImage picture = renderCluster(cluster, m_raster);
            // A cluster whose outlines give an empty path renders to a null picture, and is left
            // out.
            if (!picture.isNull())
                pictures.push_back({encode(picture), cluster.box.center()});
        }
        return pictures;
    }

    /// The shapes first, each with all its loops, then every outline of the texts on its own.
    std::vector<ContourList> collectRasterOutlines(const std::vector<JobItem>& items)
    {
        // All loops of a shape share one entry because `clusterOutlines` never splits an entry,
        // and `renderCluster` fills by the odd-even rule: a ring's inner loop has to be in the
        // same path as its outer one to stay blank. Text outlines may stand alone, since those
        // that lie close together at one height are gathered again there. A part without usable
        // loops leaves an empty entry, which has no valid box and is skipped.
        std::vector<ContourList> entries;
        for (const JobItem& item : items) {
            if (const auto* part = std::get_if<JobPart>(&item)) {
                ContourList& loops = entries.emplace_back();
                for (Loop& loop : loopsOf(*part))
                    loops.push_back(std::move(loop.contour));
            }
        }
        for (const JobItem& item : items) {
            if (const auto* text = std::get_if<JobText>(&item)) {
                for (const Contour& outline : text->outlines)
                    entries.push_back({outline});
            }
        }
        return entries;
    }

    std::string encode(const QImage& picture) const
    {
        // The view only borrows the picture's bytes, so it must not be kept beyond this call. It
        // takes one byte per pixel, which holds for both sources: `renderCluster` returns Indexed8
        // and `prepareImage` Grayscale8. Qt pads its rows, hence the separate stride.
        const auto size = [](int value) { return static_cast<std::size_t>(value); };
        const RasterView view{picture.constBits(), size(picture.width()), size(picture.height()),
                              size(picture.bytesPerLine())};
        return encodeRasterBlock(view, m_raster);
    }

    void writeContours(const std::vector<JobItem>& items, JobTool tool)
    {
        // Images match neither branch. Those of the raster list have already been written by
        // `writeImages`.
        for (const JobItem& item : items) {
            if (const auto* part = std::get_if<JobPart>(&item))
                writePartContours(*part, tool);
            else if (const auto* text = std::get_if<JobText>(&item))
                writeText(*text, tool);
        }
    }

    void writePartContours(const JobPart& part, JobTool tool)
    {
        // The emitter keeps one shape description, which is reused for every part. Without the
        // reset, the tabs and tool path of the part before would carry over. The box set here is
        // read again in `writeLoop`.
        ShapeInfo& info = m_out.shape();
        info = ShapeInfo();
        info.contourId = contourIdOf(part.label);
        info.box = part.box;

        // Stays empty unless the tool path is to change the contour. Engraving applies it in every
        // mode, a cut only in `Machine`. In `Raw` a cut's path is just described, and in
        // `Outlines` it is dropped.
        PartCut applied;
        if (part.toolPath) {
            const PartCut placed = placeTabs(*part.toolPath, part.shape);
            if (tool == JobTool::Engrave || (tool == JobTool::Cut && m_mode == PartMode::Machine))
                applied = placed;
            else if (m_mode == PartMode::Raw)
                describeToolPath(info, placed);
        }
        // Has to follow the choice above, where assigning `placed` would overwrite it. It holds in
        // every mode, even for a part without a tool path.
        applied.is2DCut = tool == JobTool::Cut && part.is2DCut && m_cut.wrap.stockType == StockType::Round;

        // An item lies on one loop of its part, and so misses all others.
        std::vector<TabFit> fits(applied.tabs.size(), TabFit::Missed);
        // Each loop reports a fit for every tab, and the best one counts, so `TabFit::Missed` must
        // be the lowest value of its enum. A tab on the second of three loops is missed by the
        // first and third, yet keeps the fit of the second.
        for (Loop& loop : loopsOf(part)) {
            const CutPath path = writeLoop(std::move(loop), applied, tool, part.name);
            for (std::size_t i = 0; i < fits.size(); ++i)
                fits[i] = std::max(fits[i], path.tabs[i]);
            if (path.lostLobe)
                m_messages.warn("The outline of " + part.label +
                                " crosses itself, so some of it is not cut.");
        }
        // Only after the last loop is it certain that an item was missed by all of them.
        for (std::size_t i = 0; i < fits.size(); ++i)
            warnOfBadFit(fits[i], applied.tabs[i], part.label);
    }

    void warnOfBadFit(TabFit fit, const TabPoint& item, const std::string& label)
    {
        if (fit == TabFit::Missed) {
            m_messages.warn((item.isLeadIn() ? "A lead-in of " : "A tab of ") + label +
                            " does not lie on the cut, so it is left out.");
        } else if (fit == TabFit::CutShort) {
            m_messages.warn("A tab of " + label +
                            " has no room where it lies, and may not hold the part. Move it along the edge.");
        }
    }

    void writeText(const JobText& text, JobTool tool)
    {
        for (const Contour& outline : text.outlines) {
            // Every outline widens the job's box, even one too short to be written.
            m_cut.jobBox.add(contourBoundBox(outline));
            // Anything less encloses nothing, and would only pierce a dot.
            if (outline.size() > 2)
                writeLoop({outline}, {}, tool, "a text outline");
        }
        m_cut.jobBox.add(text.box);
    }

    CutPath writeLoop(Loop loop, const PartCut& applied, JobTool tool, const std::string& name)
    {
        // The loop's direction goes into the emitter's shape before `writeContour` runs, so that
        // the description matches the contour being written.
        CutPath path = prepareContour(std::move(loop), applied, m_out.shape().box, m_cut);
        m_out.shape().clockwise = path.clockwise;
        // Notes carry their own line end: `showJobMessages` adds one to warnings, but prints notes
        // as they are.
        if (path.startMoved)
            m_messages.notes.push_back("Moving start point of " + name + "\n");
        writeContour(m_out, path.contour, tool);
        return path;
    }

    std::vector<Loop> loopsOf(const JobPart& part)
    {
        // The shape is converted anew at each call. On failure the caller gets an empty list, so
        // its loop body does not run and the job goes on with the next item.
        auto loops = shapeToLoops(part.shape, m_cut.wrap);
        if (loops)
            return std::move(*loops);
        m_messages.warn("The outline of " + part.label +
                        " cannot be followed, so it is left out of the job.");
        return {};
    }

    JobEmitter& m_out;
    PartMode m_mode;
    // The caller's own: its wrap and stock type steer the work, and its `jobBox` grows as texts
    // are written.
    JobCut& m_cut;
    PictureCache& m_pictures;
    JobMessages& m_messages;
    RasterOptions m_raster;
};

} // namespace

void writeParts(JobEmitter& out, const Job& job, PartMode mode, JobCut& cut, PictureCache& pictures,
                JobMessages& messages)
{
    for (const std::string& warning : job.warnings)
        messages.warn(warning);
    PartWriter writer(out, job, mode, cut, pictures, messages);
    for (const JobPartGroup& group : job.groups)
        writer.writeGroup(group);
}

} // namespace CindralGui
