// The values of a stored shape, one after another.
// Binary numbers are little-endian, as on every processor that the host runs on.
#include "Geometry/Brep/Input.h"

#include "Support/Numbers.h"
#include "Support/Strings.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Geometry::Brep {
namespace {

constexpr std::string_view kSpace = " \t\r\n";
constexpr std::string_view kTextHeading = "CASCADE Topology V";
constexpr std::string_view kBinaryHeading = "Open CASCADE Topology V";
/// The modelling library writes an unbounded range as 2e100.
constexpr double kLargestReal = 1e101;
constexpr int kHighestDegree = 25;

// Hands the value back, so that a read and its range check fit in one expression.
int within(int value, int least, int most)
{
    require(value >= least && value <= most);
    return value;
}

} // namespace

void require(bool isSound)
{
    if (!isSound)
        throw Standard_Failure("The stored shape is damaged");
}

// An optional line before the heading is passed over. After the prefix is cut, "CASCADE Topology
// V3" leaves "3", and '3' - '0' gives version 3. A heading that ends at the V yields 0, which the
// range refuses.
Input::Input(std::string_view bytes) : m_rest(bytes)
{
    std::string_view heading = line();
    if (Support::startsWith(heading, "DBRep_DrawableShape"))
        heading = line();
    m_isBinary = Support::startsWith(heading, kBinaryHeading);
    require(m_isBinary || Support::startsWith(heading, kTextHeading));
    heading.remove_prefix((m_isBinary ? kBinaryHeading : kTextHeading).size());
    m_version = within(heading.empty() ? 0 : heading.front() - '0', 1, m_isBinary ? 4 : 3);
}

int Input::section(std::string_view name)
{
    const std::string_view text = line();
    require(Support::startsWith(text, name));
    // A count that cannot be parsed becomes -1, which within() then refuses.
    const int records = Support::parseInt(text.substr(name.size())).value_or(-1);
    return within(records, 0, std::numeric_limits<int>::max());
}

// The type chosen fixes the width in the binary form: 8 bytes for a double, 4, 2 or 1 for the
// integers. In the text form a one-byte type is still parsed as a decimal number, so "7" gives 7
// and not the code of the character.
template <typename Number>
Number Input::number()
{
    Number value{};
    if (m_isBinary) {
        require(m_rest.size() >= sizeof value);
        // Values in the bytes need not be aligned, so they are copied out rather than read through
        // a cast pointer.
        std::memcpy(&value, m_rest.data(), sizeof value);
        m_rest.remove_prefix(sizeof value);
    } else {
        skipSpace();
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
        require(error == std::errc());
        m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
    }
    return value;
}

double Input::real()
{
    const auto value = number<double>();
    // A NaN fails this comparison too, so it is refused along with infinities.
    require(std::abs(value) <= kLargestReal);
    return value;
}

int Input::integer(int least, int most)
{
    return within(number<std::int32_t>(), least, most);
}

int Input::count(int least)
{
    const int value = integer(least, std::numeric_limits<int>::max());
    // Each counted thing takes at least one byte. A count of 1000000 with 200 bytes left is
    // refused here, before a caller sizes an array by it.
    require(static_cast<std::size_t>(value) <= m_rest.size());
    return value;
}

int Input::code(int least, int most)
{
    return within(number<std::uint8_t>(), least, most);
}

int Input::degree()
{
    return within(number<std::uint16_t>(), 1, kHighestDegree);
}

void Input::skip(std::size_t numbers, std::size_t size)
{
    if (m_isBinary) {
        // Dividing avoids the overflow that numbers * size could have. The size must not be zero.
        require(numbers <= m_rest.size() / size);
        m_rest.remove_prefix(numbers * size);
        return;
    }
    // Words are passed over without being parsed, so even text that is no number is accepted.
    for (; numbers > 0; --numbers)
        word();
}

bool Input::take(char wanted)
{
    // In the binary form a byte that looks like white space may be data, so nothing is skipped
    // there.
    if (!m_isBinary)
        skipSpace();
    if (m_rest.empty() || m_rest.front() != wanted)
        return false;
    m_rest.remove_prefix(1);
    return true;
}

std::string_view Input::word()
{
    skipSpace();
    // At the last word find_first_of() gives npos, and substr() then takes the whole rest. An
    // empty word means that the bytes have ended.
    const std::string_view text = m_rest.substr(0, m_rest.find_first_of(kSpace));
    require(!text.empty());
    m_rest.remove_prefix(text.size());
    return text;
}

/// The next one that is not blank.
std::string_view Input::line()
{
    skipSpace();
    const std::string_view text = m_rest.substr(0, m_rest.find('\n'));
    // The extra one passes the line break; the minimum covers a last line without one. A carriage
    // return before the break stays in the returned text.
    m_rest.remove_prefix(std::min(text.size() + 1, m_rest.size()));
    return text;
}

void Input::skipSpace()
{
    // If nothing but white space is left, the search gives npos and the minimum empties the rest.
    m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kSpace), m_rest.size()));
}

} // namespace Geometry::Brep
