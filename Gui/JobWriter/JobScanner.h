// Splits a job text into lines and raster blocks, and tells what each line commands.
// The job reader, the step-and-repeat copies and the drawing export all read through it. Safe on any input.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CindralGui {

/// Copies along a tube wind the rotary value up by about a turn each; this is far beyond any row of them.
inline constexpr float kLargestRotation = 10000.0F;

/// One line or raster block. Lengths are inches, arc angles degrees, the rotary value turns.
struct JobLine {
    enum class Kind {
        Comment,     ///< also a line with "ifmissing"
        PenUp,       ///< "PU"
        PenDown,     ///< "PD" while the pen is up
        Raster,      ///< "PICT2"; see `block`. Leaves the pen up.
        ToolChange,  ///< "tool_change"; the tool is `numberIn(words().front())`
        Port,        ///< "set_port_ex"; see `words()`
        CopyOffset,  ///< "cr_srt"; numbers: dx, dy
        PenUpHeight, ///< "SPU"; numbers: height
        MoveXY,      ///< "AC"; numbers: x, y
        MoveXYZU,    ///< "U5"; numbers: x, y, z, u
        MoveXYZ,     ///< "U"; numbers: x, y, z
        Arc,         ///< "R"; numbers: centre x, centre y, radius, start angle, end angle
        Malformed,   ///< a command whose numbers are missing or not finite, or whose angle is absurd
        Other
    };

    Kind kind = Kind::Other;
    bool penDown = false; ///< the state of the pen once the line has been obeyed
    std::array<float, 5> numbers{};
    /// The line up to its LF, with its CR, without free text between tildes and without a block's bytes.
    std::string text;
    /// Everything that the line or block takes up in the job text, line end included.
    std::string_view source;
    /// For `decodeRasterBlock`: the counted bytes, empty if the text ends before they do.
    /// Not set when the head line has no count.
    std::optional<std::string_view> block;

    /// `text` split at blanks. Valid while the line is.
    std::vector<std::string_view> words() const;
};

/// The finite number with which `word` starts, whatever the locale.
std::optional<float> numberIn(std::string_view word);

class JobScanner {
public:
    /// `text` must outlive the scanner and the lines that it returns.
    explicit JobScanner(std::string_view text) : m_rest(text) {}

    /// The next line, or nothing at the end of the text.
    std::optional<JobLine> next();

private:
    void takeRasterBlock(JobLine& line, std::string_view start);

    std::string_view m_rest;
    bool m_penDown = false;
};

} // namespace CindralGui
