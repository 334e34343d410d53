// Collects the groups of an ASCII DXF file, and hands out its handles.
// Knows how values are spelt, and nothing of what they mean.
#pragma once

#include "Drawing/Model.h"
#include "Drawing/Version.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Drawing::Dxf {

/// Names an object within one file. The owner of a top-level object is `Handle::None`.
enum class Handle : unsigned { None = 0 };

class Output {
public:
    explicit Output(Version version) : m_version(version) {}

    Version version() const { return m_version; }
    Handle newHandle() { return static_cast<Handle>(++m_lastHandle); }

    /// Takes UTF-8. Before the 2007 format, characters beyond ASCII are escaped.
    Output& text(int code, std::string_view value);
    Output& integer(int code, int value);
    /// Throws Drawing::Error unless the value is finite.
    Output& real(int code, double value);
    Output& handle(int code, Handle value);
    Output& point2(int code, const Point& value);
    Output& point3(int code, const Point& value);
    Output& integers(std::initializer_list<std::pair<int, int>> groups);
    Output& reals(std::initializer_list<std::pair<int, double>> groups);

    /// Begins a record.
    Output& object(std::string_view type, Handle self, Handle owner);
    Output& subclass(std::string_view name) { return text(100, name); }
    Output& beginSection(std::string_view name) { return text(0, "SECTION").text(2, name); }
    Output& endSection() { return text(0, "ENDSEC"); }

    const std::string& bytes() const { return m_bytes; }

private:
    Output& group(int code, std::string_view value);

    Version m_version;
    unsigned m_lastHandle = 0;
    std::string m_bytes;
};

} // namespace Drawing::Dxf
