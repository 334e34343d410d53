// The temporary move of a whole job away from the corner of the stock.
// Features move by their placement, which their displays follow.
#include "Gui/DocData/BorderShift.h"

#include "App/Text/TextObject.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/ManyObjects.h"
#include "Support/ScopeGuard.h"

#include <algorithm>

namespace CindralGui {

// Moves a job's features and texts by one displacement and later takes exactly that back. apply()
// records each feature's position and the texts it moves; undo() empties these records as it
// reverses the move, so a second undo() moves nothing. apply() begins with undo(), so two shifts
// do not add up. Both hold m_moving true while they work.
void BorderShift::apply(const std::vector<Host::Object>& features, const std::vector<Host::Object>& texts,
                        const Geometry::Vector3d& displacement)
{
    undo();
    const Support::ScopedValue moving(m_moving, true);
    m_applied = true;
    m_displacement = displacement;
    // A zero shift counts as applied but records no objects, so undo() then has nothing to move.
    if (displacement == Geometry::Vector3d())
        return;
    const std::vector<Geometry::Placement> placements = Host::placements(features);
    std::vector<Host::Placed> moved;
    moved.reserve(features.size());
    // A feature listed twice is moved once, as emplace() refuses the second entry.
    for (std::size_t i = 0; i < features.size(); ++i)
        if (m_features.emplace(features[i], placements[i].position).second)
            moved.emplace_back(features[i], placements[i].moved(displacement));
    ManagerToolPaths::instance().placeFeatures(moved);
    for (const Host::Object& text : texts) {
        Cindral::TextObject(text).move(displacement);
        m_texts.push_back(text);
    }
}

void BorderShift::undo()
{
    const Support::ScopedValue moving(m_moving, true);
    m_applied = false;
    std::vector<Host::Object> features;
    std::vector<Geometry::Vector3d> before;
    for (const auto& [feature, position] : std::exchange(m_features, {})) {
        features.push_back(feature);
        before.push_back(position);
    }
    // Read anew, since a feature may have moved after apply(). With 10 before and a shift of 5,
    // one found at 15 returns to exactly 10, and one found at 18 goes to 13.
    const std::vector<Geometry::Placement> placements = Host::placements(features);
    std::vector<Host::Placed> moved;
    moved.reserve(features.size());
    for (std::size_t i = 0; i < features.size(); ++i) {
        Geometry::Placement placement = placements[i];
        // Subtracting could be off in the last digit. It is only for a feature that has been moved since.
        placement.position = placement.position == before[i] + m_displacement
                                 ? before[i]
                                 : placement.position - m_displacement;
        moved.emplace_back(features[i], placement);
    }
    ManagerToolPaths::instance().placeFeatures(moved);
    for (const Host::Object& text : std::exchange(m_texts, {}))
        Cindral::TextObject(text).move(-m_displacement);
}

// Keeps undo() from handing a deleted object to the host.
void BorderShift::forget(const Host::Object& deleted)
{
    m_features.erase(deleted);
    m_texts.erase(std::remove(m_texts.begin(), m_texts.end(), deleted), m_texts.end());
}

} // namespace CindralGui
