// Turns the strings of a DXF file into UTF-8.
// Drawings before the 2007 format are written in a code page, with escapes for the characters that it lacks.
#pragma once

#include <string>
#include <string_view>

class QTextCodec;

namespace Drawing::Dxf {

class TextDecoder {
public:
    /// From the header variables $ACADVER and $DWGCODEPAGE; either may be empty.
    explicit TextDecoder(std::string_view version = {}, std::string_view codePage = {},
                         bool markedAsUtf8 = false);

    /// Resolves the code page and the \U+XXXX and \M+nXXXX escapes.
    std::string decode(std::string_view raw) const;

    /// For the text that an entity shows: also resolves ^I, ^J and "^ ".
    std::string decodeContents(std::string_view raw) const;

private:
    QTextCodec* m_codec = nullptr; ///< Qt owns its codecs.
    bool m_preferUtf8 = true;
};

} // namespace Drawing::Dxf
