// The state of one import.
// Equal curves have equal boxes, so duplicates are looked for among those that share a box corner.
#include "Gui/DrawingImport/ImportRun.h"

#include "Geometry/Units.h"
#include "Support/Numbers.h"

#include <QtCore/QObject>

#include <algorithm>

namespace CindralGui {

using namespace Cindral;

namespace {

/// Generous against the rounding in the boxes of two curves that are equal within kSamePoint.
constexpr double kSameCorner = 1e-4;

std::size_t slotOf(enKestCAMGroups group)
{
    // None is replaced before the subtraction, so that it shares the slot of Engrave. The arrays
    // are read with at(), which throws for a value outside their five slots.
    return static_cast<std::size_t>(group == enKestCAMGroups::None ? enKestCAMGroups::Engrave : group) - 1;
}

} // namespace

double KestcamScale(double value, DrawingUnit unit)
{
    switch (unit) {
    case DrawingUnit::Inch: return value * Geometry::kMmPerInch;
    // 2 cm become 20 mm. Millimetres take the default branch and stay as they are.
    case DrawingUnit::Centimetre: return value * 10.0;
    default: return value;
    }
}

ImportRun::ImportRun(ImportSettings runSettings, ImportFeedback& runFeedback)
    : settings(std::move(runSettings)), feedback(runFeedback)
{}

EntityList& ImportRun::entitiesOf(Group group)
{
    return m_groups.at(slotOf(group));
}

const EntityList& ImportRun::entitiesOf(Group group) const
{
    return m_groups.at(slotOf(group));
}

ImportRun::Lines& ImportRun::linesOf(Group group)
{
    return m_lines.at(slotOf(group));
}

void ImportRun::measure(KestCAMEntity& entity)
{
    const Geometry::BoundBox3d box = entity.calculateBoundingBox();
    // The box is stored first because the comparison with m_largest below reads stored boxes. An
    // entity whose box is invalid keeps it, but adds nothing to the extents and is never compared.
    entity.setBoundingBox(box);
    if (!box.isValid())
        return;
    extents.add(box);

    // The size is the diagonal of the box: one of 0.06 by 0.08 mm has a diagonal of 0.1 and is
    // reported at a tolerance of 0.2.
    if (settings.warnSmallEntity && settings.joinTol > box.diagonalLength())
        warnOnce(
            QObject::tr("Join warning"),
            QObject::tr("File contains entity smaller than join tolerance of %1 %2.\nIt could cause joining "
                        "issues.\nPlease check if you selected right units for the file.")
                .arg(QString::fromStdString(Support::formatExact(settings.joinTol)), "mm"));

    const auto* curve = dynamic_cast<const KestCAMGeomEntity*>(&entity);
    if (!curve)
        return;
    // Only a strictly larger box replaces the current one, so the first of several equals stays.
    // The pointer holds while the owner is moved into a list, since the entity itself does not
    // move.
    if (!m_largest || m_largest->getBoundingBox().diagonalLength() < box.diagonalLength())
        m_largest = curve;
    if (entity.getType() == enKestCAMEntityTypes::Circle ||
        entity.getType() == enKestCAMEntityTypes::PolyLine) {
        // The id is the place the curve is about to take in m_comparable, so the insertion must
        // come before push_back. The box entered has no size: it is just the lower left corner.
        m_comparableCorners.insert(m_comparable.size(), {box.minX, box.minY, box.minX, box.minY});
        m_comparable.push_back(curve);
    }
}

void ImportRun::fileInGroup(Owned<> entity)
{
    measure(*entity);
    // The list is looked up before the move, after which the entity can no longer be asked for its
    // group.
    EntityList& list = entitiesOf(entity->getGroupId());
    list.push_back(std::move(entity));
}

void ImportRun::fileLine(Owned<KestCAMLine> line)
{
    measure(*line);
    Group group = line->getGroupId();
    // This picks only the list in which the line waits; its own group id stays. A dashed line of
    // the Cut group waits under Engrave and still says Cut, while a bend line goes to Reference
    // whatever its style.
    if (line->isBendLine())
        group = Group::Reference;
    else if (line->getLineStyle() != enKestCamLineStyle::Solid || !isJobGroup(group))
        group = Group::Engrave;
    linesOf(group).push_back(std::move(line));
}

void ImportRun::fileForJoining(Owned<KestCAMGeomEntity> curve)
{
    if (!settings.join) {
        // fileInGroup measures the curve itself. Measuring it here as well would enter it twice
        // among the comparable ones.
        fileInGroup(std::move(curve));
        return;
    }
    measure(*curve);
    joinList.push_back(std::move(curve));
}

bool ImportRun::hasDuplicate(const KestCAMCircle& circle) const
{
    // The box is calculated anew because a circle that is not yet filed has not been given one.
    // The corner only narrows the search: isEqual decides, and an equal circle in another group is
    // no duplicate.
    const auto near = m_comparableCorners.around(circle.calculateBoundingBox().minimum(), kSameCorner);
    return std::any_of(near.begin(), near.end(), [&](std::size_t id) {
        return m_comparable[id]->getGroupId() == circle.getGroupId() && circle.isEqual(*m_comparable[id]);
    });
}

bool ImportRun::hasDuplicate(const KestCAMPolyLine& polyline) const
{
    // Unlike for circles, the group is not compared, so the same segments in another group count
    // as a repeat.
    const auto near = m_comparableCorners.around(polyline.calculateBoundingBox().minimum(), kSameCorner);
    return std::any_of(near.begin(), near.end(), [&](std::size_t id) {
        // Bend lines, the only ones that cannot be selected, are not offered for joining.
        const auto* other = dynamic_cast<const KestCAMPolyLine*>(m_comparable[id]);
        return other && other->isSelectable() && other->getSegments() == polyline.getSegments();
    });
}

void ImportRun::informOnce(const QString& title, const QString& text)
{
    // The insertion succeeds only for a new pair of title and text. Notes and warnings share the
    // set, and the same title with another text is shown again.
    if (m_shownMessages.emplace(title, text).second)
        feedback.inform(title, text);
}

void ImportRun::warnOnce(const QString& title, const QString& text)
{
    if (m_shownMessages.emplace(title, text).second)
        feedback.warn(title, text);
}

void ImportRun::putLargestFirst()
{
    const auto largest = std::find_if(joinList.begin(), joinList.end(),
                                      [this](const auto& curve) { return curve.get() == m_largest; });
    // The largest trades places with the first and the rest keep their order. If it was filed
    // straight into a group, as a circle is, it is not found here and nothing moves.
    if (largest != joinList.end())
        std::iter_swap(joinList.begin(), largest);
    // Joining may merge the curves behind these pointers, so none is kept. hasDuplicate has
    // nothing to compare with after this.
    m_largest = nullptr;
    m_comparable.clear();
    m_comparableCorners = {};
}

} // namespace CindralGui
