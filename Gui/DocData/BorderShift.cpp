// The temporary move of a whole job away from the corner of the stock.
// Features move by their placement, which their displays follow.
#include "Gui/DocData/BorderShift.h"

#include "App/Text/TextObject.h"
#include "Support/ScopeGuard.h"

#include <algorithm>

namespace CindralGui {

void BorderShift::apply(const std::vector<Host::Object>& features, const std::vector<Host::Object>& texts,
                        const Geometry::Vector3d& displacement)
{
    undo();
    const Support::ScopedValue moving(m_moving, true);
    m_applied = true;
    m_displacement = displacement;
    if (displacement == Geometry::Vector3d())
        return;
    for (const Host::Object& feature : features) {
        const Geometry::Placement placement = feature.placement();
        feature.setPlacement(placement.moved(displacement));
        m_features.emplace(feature, placement.position);
    }
    for (const Host::Object& text : texts) {
        Cindral::TextObject(text).move(displacement);
        m_texts.push_back(text);
    }
}

void BorderShift::undo()
{
    const Support::ScopedValue moving(m_moving, true);
    m_applied = false;
    for (const auto& [feature, before] : std::exchange(m_features, {})) {
        Geometry::Placement placement = feature.placement();
        // Subtracting could be off in the last digit. It is only for a feature that has been moved since.
        placement.position =
            placement.position == before + m_displacement ? before : placement.position - m_displacement;
        feature.setPlacement(placement);
    }
    for (const Host::Object& text : std::exchange(m_texts, {}))
        Cindral::TextObject(text).move(-m_displacement);
}

void BorderShift::forget(const Host::Object& deleted)
{
    m_features.erase(deleted);
    m_texts.erase(std::remove(m_texts.begin(), m_texts.end(), deleted), m_texts.end());
}

} // namespace CindralGui
