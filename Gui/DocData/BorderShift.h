// The temporary move of a whole job away from the corner of the stock.
// It remembers what it moved and how far, so taking it back is exact whatever has changed since.
#pragma once

#include "Host/Object.h"

#include <unordered_map>
#include <vector>

namespace CindralGui {

class BorderShift {
public:
    bool isApplied() const { return m_applied; }
    /// The objects are being moved right now, by us and not by the user.
    bool isMoving() const { return m_moving; }
    void apply(const std::vector<Host::Object>& features, const std::vector<Host::Object>& texts,
               const Geometry::Vector3d& displacement);
    void undo();
    void forget(const Host::Object& deleted);

private:
    bool m_applied = false;
    bool m_moving = false;
    Geometry::Vector3d m_displacement;
    /// With the position that each had before.
    std::unordered_map<Host::Object, Geometry::Vector3d> m_features;
    std::vector<Host::Object> m_texts;
};

} // namespace CindralGui
