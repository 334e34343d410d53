// The state of one import: its settings, and the lists that carry entities from step to step.
// Needs no host. A reader files entities; simplifying, joining, sorting and placing then work on the lists.
#pragma once

#include "App/Entities/Circle.h"
#include "App/Entities/Line.h"
#include "App/Entities/PolyLine.h"
#include "Geometry/BoxIndex.h"

#include <QtCore/QString>

#include <array>
#include <set>

namespace CindralGui {

/// The numbers are stored in the preferences.
enum class DrawingUnit { Millimetre = 0, Inch = 3, Centimetre = 4 };

/// A length of that unit in millimetres, which is what documents are in.
double KestcamScale(double value, DrawingUnit unit);

struct ImportSettings {
    /// The path of the file that is read.
    std::string fileName;
    DrawingUnit unit = DrawingUnit::Millimetre;
    /// Ends this close, in millimetres, are joined.
    double joinTol = 0.2;
    double splineSegLen = 0.25;
    bool splineConvert = true;
    bool join = true;
    bool warnSmallEntity = true;
    bool moveToOrigin = false;
    bool autoPlace = false;
    bool addToCurrent = false;

    /// Millimetres for each unit of the drawing.
    double scale() const { return KestcamScale(1.0, unit); }
};

/// How a run reaches the user. This base shows nothing and never cancels.
class ImportFeedback {
public:
    virtual ~ImportFeedback() = default;

    /// An empty label keeps the one that is shown.
    virtual void beginStep(const QString& /*label*/, std::size_t /*maximum*/) {}
    /// Cheap enough to call for every entity. False once the user has cancelled, and from then on.
    virtual bool advance(std::size_t /*value*/) { return !isCancelled(); }
    virtual bool isCancelled() const { return false; }

    virtual void inform(const QString& /*title*/, const QString& /*text*/) {}
    virtual void warn(const QString& /*title*/, const QString& /*text*/) {}
};

class ImportRun {
public:
    using Group = Cindral::enKestCAMGroups;
    using Lines = std::vector<Cindral::Owned<Cindral::KestCAMLine>>;
    using Curves = std::vector<Cindral::Owned<Cindral::KestCAMGeomEntity>>;

    static constexpr std::array kJobGroups{Group::Cut, Group::Engrave, Group::Raster, Group::Reference};

    /// The feedback must outlive the run.
    ImportRun(ImportSettings runSettings, ImportFeedback& runFeedback);

    /// Filing takes a finished entity, with its group id, layer and style set. It gives the entity its box (a
    /// text brings its own), widens the extents, and warns once of an entity smaller than the join tolerance.
    /// This one is for what is never joined: circles, splines, texts, images, bend polylines, and faulty
    /// entities, whose group id is Error.
    void fileInGroup(Cindral::Owned<> entity);
    /// For lines, which are simplified before they are joined.
    void fileLine(Cindral::Owned<Cindral::KestCAMLine> line);
    /// For arcs and polylines, open or closed, and for lines that need no simplifying. With joining off they
    /// go to their group.
    void fileForJoining(Cindral::Owned<Cindral::KestCAMGeomEntity> curve);

    /// Whether the circle's group has been given an equal one. Ask before filing it.
    bool hasDuplicate(const Cindral::KestCAMCircle& circle) const;
    /// Whether a polyline of the same segments has been filed for joining. Ask before filing it.
    bool hasDuplicate(const Cindral::KestCAMPolyLine& polyline) const;

    /// Both show a message only the first time in this run that it comes up.
    void informOnce(const QString& title, const QString& text);
    void warnOnce(const QString& title, const QString& text);

    /// The entities of a group; in cutting order after the sort. Those without a group count as Engrave.
    Cindral::EntityList& entitiesOf(Group group);
    const Cindral::EntityList& entitiesOf(Group group) const;
    /// The lines that wait to be simplified together.
    Lines& linesOf(Group group);

    /// Ends the filing: the largest entity is put first for joining, so that outlines grow before details.
    void putLargestFirst();

    ImportSettings settings;
    ImportFeedback& feedback;
    /// What joining may merge.
    Curves joinList;
    /// What joining has left for the sort to hand to the groups.
    Cindral::EntityList workEntities;
    /// The box of all that was filed, as drawn.
    Geometry::BoundBox3d extents;
    /// The shift that placing has given every entity.
    Geometry::Vector3d offset;
    /// Where joining found more than two ends of open pieces meeting, as drawn.
    std::vector<Geometry::Vector3d> branchPoints;
    /// The middles of closed contours that were left out because they repeat another, as drawn.
    std::vector<Geometry::Vector3d> contoursDrawnTwice;

private:
    void measure(Cindral::KestCAMEntity& entity);

    std::array<Cindral::EntityList, 5> m_groups;
    std::array<Lines, 5> m_lines;
    std::set<std::pair<QString, QString>> m_shownMessages;
    /// Only meaningful while filing.
    const Cindral::KestCAMEntity* m_largest = nullptr;
    std::vector<const Cindral::KestCAMGeomEntity*> m_comparable;
    Geometry::BoxIndex m_comparableCorners;
};

} // namespace CindralGui
