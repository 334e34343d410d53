// The values of a stored shape, one after another.
// The text form and the binary form hold nearly the same values in the same order, so one grammar reads both.
#pragma once

#include <cstddef>
#include <string_view>

namespace Geometry::Brep {

/// Throws Standard_Failure, as the modelling library does when it refuses a value.
void require(bool isSound);

/// Each read throws Standard_Failure unless the bytes hold what is asked for.
class Input {
public:
    /// Reads the heading, which tells the form and its version.
    explicit Input(std::string_view bytes);

    bool isBinary() const { return m_isBinary; }
    int version() const { return m_version; }
    std::size_t bytesLeft() const { return m_rest.size(); }

    /// The line that opens a section; returns how many records it announces.
    int section(std::string_view name);

    /// Finite, and small enough to be squared.
    double real();
    int integer(int least, int most);
    /// Of things that follow, so never more than the rest could hold.
    int count(int least = 0);
    /// One byte in the binary form.
    int code(int least, int most);
    bool flag() { return code(0, 1) != 0; }
    /// Of a Bézier or B-spline.
    int degree();

    /// Passes over numbers of any value, each of which takes `size` bytes in the binary form.
    void skip(std::size_t numbers, std::size_t size = sizeof(double));

    /// Takes the character if it comes next.
    bool take(char wanted);
    /// Text form only: up to the next white space.
    std::string_view word();

private:
    template <typename Number>
    Number number();
    std::string_view line();
    void skipSpace();

    std::string_view m_rest;
    bool m_isBinary = false;
    int m_version = 0;
};

} // namespace Geometry::Brep
