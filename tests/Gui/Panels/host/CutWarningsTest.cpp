// What a job would cut otherwise than drawn is told at Accept and before Make, with where it is: contours
// narrower than the kerf, Cut contours that cross, parts that lie on one another, and a job off its stock.
// Each drawing goes the whole road through the real window, and the saved job is read back to see that the
// words are true.
#include "Host/Selection.h"
#include "tests/Gui/Panels/host/PanelsFixture.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMessageBox>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::Vector3d;
using testing::HasSubstr;
using testing::Not;

/// Mild Steel 6 mm of the starter catalogue: 0.010 in.
const Stock kThickPlate{"Sheet", 6};
constexpr double kKerf = 0.254;

std::string dxfPolyline(const std::vector<std::pair<double, double>>& points)
{
    std::string text = "0\nLWPOLYLINE\n8\nCut\n90\n" + std::to_string(points.size()) + "\n70\n1\n";
    for (const auto& [x, y] : points)
        text += QString("10\n%1\n20\n%2\n").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6).toStdString();
    return text;
}

/// Two square lobes of 10, about the height 45, joined by a neck 2 long.
std::string dxfDumbbell(double x, double neck)
{
    const double low = 45 - neck / 2;
    const double high = 45 + neck / 2;
    return dxfPolyline({{x, 40},
                        {x + 10, 40},
                        {x + 10, low},
                        {x + 12, low},
                        {x + 12, 40},
                        {x + 22, 40},
                        {x + 22, 50},
                        {x + 12, 50},
                        {x + 12, high},
                        {x + 10, high},
                        {x + 10, 50},
                        {x, 50}});
}

/// The distance from the point to the nearest point that is cut.
double distanceToCut(const std::vector<Stroke>& strokes, const Vector3d& point)
{
    double nearest = 1e9;
    for (const Stroke& stroke : strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const Vector3d a = stroke[i - 1];
            const Vector3d b = stroke[i];
            const Vector3d ab = b - a;
            const double length2 = ab.x * ab.x + ab.y * ab.y;
            const double t =
                length2 > 0 ? std::clamp(((point - a).x * ab.x + (point - a).y * ab.y) / length2, 0.0, 1.0)
                            : 0.0;
            nearest = std::min(nearest, Geometry::distanceXY(a + ab * t, point));
        }
    return nearest;
}

class CutWarnings : public PanelsTest {
protected:
    /// Wants a warning that holds every text, shows it, and acknowledges it.
    void expectWarning(const std::vector<std::string>& texts, const std::string& picture)
    {
        expectDialog([texts, picture](QDialog& dialog) {
            const auto* box = qobject_cast<QMessageBox*>(&dialog);
            if (box == nullptr) {
                ADD_FAILURE() << "no warning, but " << dialog.windowTitle().toStdString();
                return dialog.reject();
            }
            for (const std::string& text : texts)
                EXPECT_THAT(box->text().toStdString(), HasSubstr(text));
            screenshot(picture, &dialog);
            click(findButton("OK", &dialog));
        });
    }

    std::vector<std::string> selectedLabels() const
    {
        std::vector<std::string> labels;
        for (const Host::Object& object : Host::Selection::objects(document))
            labels.push_back(object.label());
        std::sort(labels.begin(), labels.end());
        return labels;
    }

    /// Into the open document, as a separate part.
    void addByCommand(const std::string& entities)
    {
        expectMessage("Do you want to add this file", "Add");
        importByCommand(entities);
    }

    /// Make and Save, with a warning after the file is written.
    std::string makeAndSaveTold(const std::string& text, const std::string& picture = {})
    {
        open(ComboTab::Job);
        const std::string path = temp.path("told" + std::to_string(++m_told) + ".kest");
        expectFileDialog(path);
        if (picture.empty())
            expectMessage(QString::fromStdString(text));
        else
            expectWarning({text}, picture);
        click(find<QAbstractButton>("makeButton"));
        return archiveEntry(path, "process.qvj") + archiveEntry(path, document.name() + ".qvj");
    }

    std::vector<Host::Object> partGroups() const
    {
        std::vector<Host::Object> groups;
        for (const Host::Object& group : document.objectsOfType(Host::Type::kGroup))
            if (group.label().rfind("Part", 0) == 0)
                groups.push_back(group);
        return groups;
    }

    static std::vector<Host::Object> featuresOf(const Host::Object& part)
    {
        std::vector<Host::Object> features;
        for (const Host::Object& group : part.members())
            for (const Host::Object& member : group.members())
                if (member.isFeature())
                    features.push_back(member);
        return features;
    }

    static Geometry::BoundBox3d boxOfPart(const Host::Object& part)
    {
        Geometry::BoundBox3d box;
        for (const Host::Object& feature : featuresOf(part))
            box.add(feature.boundBox());
        return box;
    }

    void moveBy(const Host::Object& part, double dx, double dy) const
    {
        for (const Host::Object& feature : featuresOf(part))
            feature.setPlacement(feature.placement().moved({dx, dy}));
        document.recompute();
        settle();
    }

    static void chooseSheet(double x, double y)
    {
        chooseStock();
        find<QCheckBox>("checkBoxSheetSizeAuto")->setChecked(false);
        type("lineEditSheetSizeX", QString::number(x));
        type("lineEditSheetSizeY", QString::number(y));
    }

    int m_told = 0;
};

TEST_F(CutWarnings, WhatIsNarrowerThanTheKerfIsToldAtAcceptAndAgainOnceTheKerfChanges)
{
    // A plate with a hole of 0.2, a slot 20 x 0.2, a dumbbell whose neck is 0.15 and a hole of 5 that is cut;
    // beside it a plate with a notch of 0.15 in its top edge, and a slot 0.23 wide that runs aslant.
    importByCommand(dxfRectangle(0, 0, 100, 60) + dxfCircle(10, 10, 0.1) + dxfRectangle(20, 10, 40, 10.2) +
                    dxfDumbbell(50, 0.15) + dxfCircle(80, 20, 2.5) +
                    dxfPolyline({{110, 0},
                                 {150, 0},
                                 {150, 30},
                                 {130.075, 30},
                                 {130.075, 20},
                                 {129.925, 20},
                                 {129.925, 30},
                                 {110, 30}}) +
                    dxfPolyline({{115, 5}, {125, 15}, {124.8374, 15.1626}, {114.8374, 5.1626}}));
    expectWarning({"5 Cut contours are narrower than the kerf of 0.254 mm",
                   "at (10.00, 10.00): a hole that is not cut at all",
                   "at (30.00, 10.10): a slot that is not cut at all", "at (61.00, 4", "a hole whose neck",
                   "at (130.0", ": an outline, not cut as drawn here",
                   "at (119.92, 10.08): a slot that is not cut at all"},
                  "warning-narrower-than-kerf");
    ASSERT_TRUE(acceptStock(kThickPlate));
    EXPECT_EQ(selectedLabels().size(), 5U) << "the contours are pointed at";
    lookAtJob();
    Host::setCurrentTab(ComboTab::Model);
    settle(200);
    screenshot("narrower-than-kerf-selected");

    // Told once for this kerf: Make and Save says it no more.
    const std::vector<Stroke> strokes = strokesOf(makeAndSave());
    EXPECT_GT(distanceToCut(strokes, {10, 10}), 0.1) << "the hole is not cut, as was said";
    EXPECT_GT(distanceToCut(strokes, {30, 10.1}), 0.1) << "nor the slot";
    EXPECT_GT(distanceToCut(strokes, {61, 45}), kKerf / 2 + 0.01) << "nor the neck";
    EXPECT_NEAR(distanceToCut(strokes, {55, 45}), 5 - kKerf / 2, 0.01) << "but the dumbbell's lobes are";
    EXPECT_NEAR(distanceToCut(strokes, {80, 20}), 2.5 - kKerf / 2, 0.01) << "and the hole of 5";

    // A kerf typed on the Process panel is told of again; all but the slot aslant are narrower than 0.2 mm.
    open(ComboTab::Process);
    type("kerfOffset", "0.2");
    makeAndSaveTold("4 Cut contours are narrower than the kerf of 0.200 mm");
}

TEST_F(CutWarnings, CutContoursThatCrossAreToldEachTime)
{
    // A notch drawn as a circle across the plate's right edge, and two plates that overlap.
    importByCommand(dxfRectangle(0, 0, 100, 50) + dxfCircle(100, 25, 10) + dxfRectangle(0, 70, 50, 100) +
                    dxfRectangle(40, 80, 90, 110));
    expectWarning({"2 pairs of closed Cut contours cross each other", "at (100.00, ",
                   "Which side is inside is a guess"},
                  "warning-contours-cross");
    ASSERT_TRUE(acceptStock());
    EXPECT_EQ(selectedLabels().size(), 4U);
    const std::vector<Stroke> strokes = strokesOf(makeAndSaveTold("2 pairs of closed Cut contours cross"));
    EXPECT_EQ(strokes.size(), 4U) << "each is cut all the same";
}

TEST_F(CutWarnings, PartsThatLieOnOneAnotherAreToldAfterAnImportOrAMove)
{
    // Drawings added to the job land where the import puts them: the same plate again, and a small plate.
    importByCommand(dxfPlate());
    addByCommand(dxfPlate());
    addByCommand(dxfRectangle(0, 0, 8, 6));
    const std::vector<Host::Object> parts = partGroups();
    ASSERT_EQ(parts.size(), 3U);
    if (boxOfPart(parts[1]).minX < 100 && boxOfPart(parts[2]).minX < 100) {
        expectWarning({"3 pairs of parts lie on one another", "Polyline2000 and Polyline3000 at (4.00, 0.00)",
                       "delete the one that is there twice"},
                      "warning-parts-on-parts");
    }
    ASSERT_TRUE(acceptStock());
    EXPECT_EQ(selectedLabels().size(), 5U) << "of the three outlines and two circles named";

    // Moved apart, and the small plate into the material of the first, crossing none of its lines.
    moveBy(parts[1], 200 - boxOfPart(parts[1]).minX, 0);
    moveBy(parts[2], 45 - boxOfPart(parts[2]).minX, 5 - boxOfPart(parts[2]).minY);
    makeAndSaveTold("Two parts lie on one another", "warning-at-make-parts-on-parts");
    EXPECT_EQ(selectedLabels(), (std::vector<std::string>{"Polyline1000", "Polyline3000"}));

    // In the first plate's large hole it is a part of its own, nested as one may nest parts.
    moveBy(parts[2], 26 - 45, 22 - 5);
    const std::vector<Stroke> strokes = strokesOf(makeAndSave());
    EXPECT_NEAR(distanceToCut(strokes, {30, 28}), kHalfKerf, 0.01) << "the small plate is cut in the hole";
}

TEST_F(CutWarnings, StepAndRepeatCopiesThatOverlapAreToldBeforeMake)
{
    // The Job panel takes no offset shorter than the part, but a project may bring one, as an older one did.
    importAndAccept();
    job().setStepRepeat(true);
    job().setStepRepeatCount(3, 1);
    job().setStepRepeatGap(-10, 10);
    makeAndSaveTold("The step and repeat copies overlap by 10.00 mm in X", "warning-copies-overlap");
    job().setStepRepeatGap(10, 10);
    EXPECT_EQ(strokesOf(makeAndSave()).size(), 9U);
}

TEST_F(CutWarnings, AJobOffItsSheetIsRefused)
{
    document = Host::Document::create();
    importByScript(dxfRectangle(0, 0, 1000, 500));
    chooseSheet(300, 200);
    expectWarning({"does not fit on the sheet of 300.00 x 200.00 mm", "reaches to 1000.00 x 500.00 mm"},
                  "warning-off-the-sheet");
    EXPECT_FALSE(pressAccept());
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Job));

    chooseSheet(1200, 600);
    EXPECT_TRUE(pressAccept());
    EXPECT_THAT(makeAndSave(), HasSubstr("PD"));
}

} // namespace
} // namespace CindralGui
