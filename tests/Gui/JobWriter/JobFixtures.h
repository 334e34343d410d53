// Small jobs built by hand, and the means to look at the texts that they give.
// Shared by the tests of the writer and of the reader.
#pragma once

#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobMotion.h"
#include "Gui/JobWriter/JobReader.h"
#include "Gui/JobWriter/JobTexts.h"
#include "Support/Numbers.h"

#include <string>
#include <vector>

namespace Testing {

using Lines = std::vector<std::string>;

/// A closed wire, counter-clockwise from its lower left corner.
CindralGui::JobPart rectanglePart(double x, double y, double width, double height,
                                  const std::string& label = "Polyline1000");
CindralGui::JobPart circlePart(double x, double y, double radius, const std::string& label = "Circle1001");

/// A job in inches on a sheet, with one part group.
CindralGui::Job sheetJob(std::vector<CindralGui::JobItem> cut);
/// With a corner radius of 2 and a wall of 1.5.
CindralGui::Job tubeJob(const std::string& shape, double width, double height,
                        std::vector<CindralGui::JobItem> cut);

/// These fail the test if the writer has a warning.
CindralGui::JobTexts textsOf(const CindralGui::Job& job,
                             CindralGui::JobForm form = CindralGui::JobForm::Machine);
std::string rawTextOf(const CindralGui::Job& job);

/// Fails the test if a line does not end with CR LF. A raster block is the line "PICT2".
Lines linesOf(const std::string& text);
Lines linesWith(const std::string& text, const std::string& piece);

/// Writes down each call as its name and its arguments, to six digits.
class MotionLog : public CindralGui::JobMotion {
public:
    Lines calls;
    double seconds = 12.5;

    void setMotionMode(int tool, double feed, int level, int ms) override
    {
        log("mode", tool, feed, level, ms);
    }
    void setPenUpHeight(double height) override { log("height", height); }
    void setTubeCorner(int flag, double radius) override { log("corner", flag, radius); }
    void addPierceTime() override { log("down"); }
    void flushMotion() override { log("up"); }
    void moveXY(double x, double y) override { log("xy", x, y); }
    void moveXYZ(double x, double y, double z) override { log("xyz", x, y, z); }
    void moveXYZU(double x, double y, double z, double u) override { log("xyzu", x, y, z, u); }
    void moveArc(double x, double y, double r, double from, double to) override
    {
        log("arc", x, y, r, from, to);
    }
    void beginRaster() override { log("begin"); }
    void addRasterLine(double a, double b, double c, double d) override { log("sweep", a, b, c, d); }
    void endRaster() override { log("end"); }
    double finish() override { return seconds; }

private:
    template <typename... Values>
    void log(std::string call, Values... values)
    {
        ((call += " " + Support::formatGeneral(values)), ...);
        calls.push_back(call);
    }
};

/// The commands of one kind, from all groups, that the job's plot reads back as.
std::vector<CindralGui::JobCommand> readBack(const CindralGui::Job& job, char kind);

} // namespace Testing
