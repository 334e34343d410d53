// A document with plates on a sheet.
// Each is 100 x 60, with a hole of radius 10 at (30, 30) from its corner.
#pragma once

#include "App/Entities/ImageEntity.h"
#include "App/Text/TextAlignment.h"
#include "App/Text/TextObject.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "tests/Gui/DocData/host/JobFixture.h"

#include <QtGui/QImage>

namespace Testing {

// Builds a document with plates, text, pictures and tabs in it, and reads back the tabs and the
// plot made from it. A Sheet creates its own document, and its add methods hang each new object
// under a group, so a part group holds work groups and these hold the contours. The group's name
// decides the colour of what is added by add and addText. Tabs take another way: they go into the
// per-document data that data() looks up, under the name of the object that owns them. plot()
// makes the job from the document as it stands at the call, so add contours and tabs first.
struct Plate {
    Host::Object part, cut, engrave, outline, hole;
};

struct Sheet {
    Host::Document document = Host::Document::create();

    CindralGui::DocData& data() const
    {
        return CindralGui::ManagerToolPaths::instance().getDocData(document);
    }

    Host::Object addGroup(const std::string& name, const Host::Object& part) const
    {
        Host::Object group = document.addGroup(name);
        part.addMember(group);
        return group;
    }

    // The line colour comes from the group's name, so the same shape gets another colour by being
    // added to another group.
    Host::Object add(const std::string& name, const TopoDS_Shape& shape, const Host::Object& group) const
    {
        Host::Object feature = document.addFeature(name);
        feature.setShape(shape);
        feature.view().setLineColor(CindralGui::getGroupColor(group.name()));
        group.addMember(feature);
        return feature;
    }

    // For number 1 at (0, 0) this gives Part1, Circle1001 centred on (30, 30), and Wire1000 from
    // (0, 0) to (100, 60). The hole goes into the cut group before the outline, and the engrave
    // group starts empty.
    Plate addPlate(int number, double x, double y) const
    {
        const std::string digits = std::to_string(number);
        Plate plate;
        plate.part = document.addGroup("Part" + digits);
        plate.cut = addGroup("Cut", plate.part);
        plate.engrave = addGroup("Engrave", plate.part);
        plate.hole = add("Circle" + digits + "001", circle(x + 30, y + 30, 10), plate.cut);
        plate.outline = add("Wire" + digits + "000", rectangle(x, y, x + 100, y + 60), plate.cut);
        return plate;
    }

    Cindral::TextObject addText(const Host::Object& group, double x, double y) const
    {
        Cindral::Text text;
        text.addFragment(
            {"L7", "arial.ttf", 14.0, 1.0, 1.0, {x, y}, CindralGui::getGroupColor(group.name())});
        Cindral::completeText(text);
        Cindral::TextObject object = Cindral::TextObject::create(document, "Text", text);
        group.addMember(object);
        return object;
    }

    /// 20 x 10, and black in its upper left quarter only.
    Host::Object addPicture(const Plate& plate, const Geometry::Vector3d& centre, const TempDir& folder) const
    {
        // Pixel (0, 0) of a QImage is its upper left one. Stretched to 20 x 10, each pixel covers
        // 10 x 5, which makes the black quarter.
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixelColor(0, 0, Qt::black);
        // The plane is made from a path, so the picture has to be on disk first.
        picture.save(folder.path("logo.png").c_str());
        Host::Object plane =
            Cindral::addImagePlane(document, addGroup("Raster", plate.part), "Logo", folder.path("logo.png"));
        plane.set("XSize", 20.0);
        plane.set("YSize", 10.0);
        plane.setPlacement({centre, {}});
        return plane;
    }

    void addTab(const Host::Object& owner, const Geometry::Vector3d& point, int flags = 0) const
    {
        // The flag and the value passed with it are kept in step: 1.5 with kLeadIn set, 0.0
        // without it.
        const bool isLeadIn = (flags & CindralGui::TabFlags::kLeadIn) != 0;
        data().addToolPathItem(owner, CindralGui::ToolPathTab{{}, 2.0, isLeadIn ? 1.5 : 0.0, flags, point});
    }

    std::vector<CindralGui::ToolPathTab> tabs(const Host::Object& owner) const
    {
        return data().toolPaths.at(owner.name()).liveItems();
    }

    std::string plot() const
    {
        return CindralGui::ManagerToolMakeQVJCommands::instance().makeJob(document).plot;
    }

    // With animation off the camera jumps to its place, so clicks and screenshots don't meet a
    // view still in motion.
    void showAll() const
    {
        python("view = Gui.ActiveDocument.ActiveView; view.setAnimationEnabled(False); view.viewTop(); "
               "view.fitAll()");
        settle(100);
    }
};

} // namespace Testing
