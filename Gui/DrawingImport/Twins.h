// Keeps track of the lines and arcs that are drawn twice, while they are joined into chains.
// Joining trims the ends of pieces, so afterwards their geometry no longer tells that they were the same.
#pragma once

#include "App/Entities/GeomEntity.h"

#include <set>
#include <vector>

namespace CindralGui {

class Twins {
public:
    /// Curves are known by their index; null ones are passed over.
    explicit Twins(const std::vector<const Cindral::KestCAMGeomEntity*>& curves = {});

    bool any() const { return m_any; }
    /// Whether the curve is a line or arc that repeats one earlier in the list.
    bool isCopy(std::size_t curve) const { return m_copies[curve]; }
    const std::vector<bool>& copies() const { return m_copies; }
    /// Whether one curve is or holds the twin of a piece of the other.
    bool overlap(std::size_t a, std::size_t b) const;
    /// Notes that the chain has taken the pieces of the other curve.
    void merge(std::size_t chain, std::size_t taken);

private:
    /// For each curve, those of its pieces that have a twin, each known by the index of its first copy.
    std::vector<std::set<std::size_t>> m_pieces;
    std::vector<bool> m_copies;
    bool m_any = false;
};

} // namespace CindralGui
