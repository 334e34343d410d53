// The fonts of this computer, as texts name them.
// Turns the font name of a drawing, a project or the text tool into a font file, and back.
#pragma once

#include <string>
#include <vector>

namespace Cindral {

/// One style of one font family.
struct FontFile {
    std::string family;
    std::string fileName; ///< Without folder: what a text object stores, so that projects travel.
    std::string path;
    bool bold = false;
    bool italic = false;
};

/// What a font file is called in the text tool, and how large its capitals are.
struct BaseFont {
    std::string name;
    double sizeFactor = 1.0; ///< Font size (the em) that gives capitals of height 1.
    bool bold = false;
    bool italic = false;
    bool boldAvailable = false;
    bool italicAvailable = false;
};

/// Wherever a `font` is asked for, it may be a family ("Arial"), a family with " Bold" and/or " Italic"
/// appended, a font file name with or without its ending, or the absolute path of a font file. Case does not
/// matter. A font that is not there is replaced by "Arial" in the same style.
class KestFontHelper {
public:
    /// The installed outline fonts, listed once. Without the real Arial, its closest match answers to that
    /// name.
    static const KestFontHelper& instance();

    explicit KestFontHelper(std::vector<FontFile> files);

    /// The families, in alphabetical order.
    [[nodiscard]] int getCindralFontCount() const;
    [[nodiscard]] const std::string& getCindralFontName(int index) const;

    /// The file name of the family's style that is nearest to the one asked for; empty only with no font at
    /// all.
    [[nodiscard]] std::string getCindralFontFileName(const std::string& font, bool bold, bool italic) const;
    /// The file name of the font, in the style that its name gives.
    [[nodiscard]] std::string getOrvaneFontFileName(const std::string& font) const;
    /// The path of the file to open for the font.
    [[nodiscard]] std::string validateFontFileName(const std::string& font) const;
    /// The name of the font that will be used for a drawing's font, such as "Arial Bold". A drawing comes
    /// from another computer, so a folder in its font name is ignored.
    [[nodiscard]] std::string getKestcamFontName(const std::string& requested,
                                                 bool* replaced = nullptr) const;
    [[nodiscard]] BaseFont getCindralBaseFontName(const std::string& font) const;

    /// False when the font would be replaced.
    [[nodiscard]] bool hasFont(const std::string& font) const;

private:
    struct Match {
        FontFile file;
        bool replaced = false;
    };

    [[nodiscard]] Match resolve(const std::string& font) const;
    [[nodiscard]] const FontFile* findFile(const std::string& name) const;
    [[nodiscard]] const FontFile* findStyle(const std::string& family, bool bold, bool italic) const;

    std::vector<FontFile> m_files;
    std::vector<std::string> m_families;
};

/// The font size that gives capitals of height 1 in an installed font, or in its substitute.
double sizeFactorOf(const std::string& font);

} // namespace Cindral
