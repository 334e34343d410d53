// The middle of a set of timings, which a few slow runs on a busy machine do not move.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace CindralGui {

/// The upper of the two middle values where there is an even number of them; the values must not be empty.
inline double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

} // namespace CindralGui
