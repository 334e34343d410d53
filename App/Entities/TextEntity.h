// A text of a drawing, which becomes a text object.
// Each fragment is one run of characters in one font, and becomes one line of the object.
#pragma once

#include "App/Entities/Entity.h"
#include "App/Text/TextObject.h"

#include <string_view>

class gp_Pnt;

namespace Cindral {

class KestCAMTextEntity final : public KestCAMEntity {
public:
    enum class enKestCAMTextHorizJustifications { Left = 0, Center = 1, Right = 2 };
    enum class enKestCAMTextVertJustifications { Baseline = 0, Top = 1, Middle = 2, Bottom = 3 };
    /// Any but None takes the place of the horizontal justification, within the same block.
    enum class enKestCAMTextParaJustifications { None = 0, Left = 1, Center = 2, Right = 3 };

    struct KestCAMTextFragment {
        float size = 12.0F;        ///< The em, in millimetres.
        float obliqueAngle = 0.0F; ///< Carried along; glyphs stay upright.
        float widthScale = 1.0F;
        float lineSpacing = 1.0F;
        std::string fontName = "Arial";
        std::string text;
        Geometry::Vector3d position;       ///< Start of the baseline.
        Geometry::Vector3d alignmentPoint; ///< The point of the block that the justifications name.
        Geometry::Vector3d textExtents;    ///< Measured by addToDocument().
        Geometry::Vector3d refExtents;     ///< Width and height of the block.
        int lineIndex = 0;
        /// The alignment point lies above the start of the baseline, not yet above the left edge of the
        /// outlines.
        bool madeBySetLines = false;
    };

    KestCAMTextEntity() : KestCAMEntity(enKestCAMEntityTypes::Text) {}

    void addFragment(const KestCAMTextFragment& fragment) { m_fragments.push_back(fragment); }
    const std::vector<KestCAMTextFragment>& getFragments() const { return m_fragments; }
    /// Appends a default fragment when there is none of that index. Returns the index that was written.
    int setLine(int index, const std::string& text);
    /// Empty, and "Arial", for an index out of range.
    std::string getLine(int index) const;
    std::string getFontName(int index) const;
    /// Both replace all fragments by default ones. The first splits at line feeds and starts each line at the
    /// entity's position.
    void setLines(std::string_view text, const Geometry::Vector3d& refExtents,
                  const Geometry::Vector3d& alignmentPoint);
    void setLines(const std::vector<std::string>& lines);

    void setDefaultFontName(const std::string& name) { m_default.fontName = name; }
    void setDefaultFontSize(double size) { m_default.size = static_cast<float>(size); }
    void setDefaultLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double getLineSpacing() const { return m_lineSpacing; }
    /// Of the fragments that setLine() and setLines() make from now on.
    void setWidthScale(double scale);
    double getWidthScale() const { return m_widthScale; }
    void setZAxisRotation(double radians) { m_zRotation = radians; }
    double getZAxisRotation() const { return m_zRotation; }
    void setContents(const std::string& contents) { m_contents = contents; }
    const std::string& getContents() const { return m_contents; }

    void setHorizJustification(enKestCAMTextHorizJustifications value) { m_horizontal = value; }
    enKestCAMTextHorizJustifications getHorizJustification() const { return m_horizontal; }
    void setVertJustification(enKestCAMTextVertJustifications value) { m_vertical = value; }
    enKestCAMTextVertJustifications getVertJustification() const { return m_vertical; }
    void setParaJustification(enKestCAMTextParaJustifications value) { m_paragraph = value; }

    /// What the object stores: the fragments measured, and shifted by the offset and the placement.
    Text toText() const;
    /// The box of each fragment, after the whole text has been turned back about the start of the first.
    std::vector<Geometry::BoundBox3d> GetTextBounds(double rotation) const;
    static Geometry::BoundBox3d GetBounds(const std::vector<gp_Pnt>& points);
    /// About the X, Y or Z direction for the axis codes 0, 1 and 2; any other code turns nothing.
    static void RotateVertices(std::vector<gp_Pnt>& points, const gp_Pnt& centre, double radians,
                               int axisCode);

    Host::Object getFreeCADObject() const override { return m_object; }
    void setFreeCADObject(const TextObject& object) { m_object = object; }
    /// Puts the object into the entity's group. One that was made before is replaced.
    void addToDocument(const Host::Document& document) override;
    void updateEntity() override;
    /// An object that has been made moves along, with all its lines. The fragments stay.
    void setPosition(const Geometry::Vector3d& position) override;
    void moveBy(const Geometry::Vector3d& offset) override { setPosition(getPosition() + offset); }

private:
    HorizJustification lineJustification() const;
    Geometry::Vector3d topLeftOf(const KestCAMTextFragment& fragment, double leftEdge) const;

    TextObject m_object;
    std::string m_contents;
    std::vector<KestCAMTextFragment> m_fragments;
    enKestCAMTextHorizJustifications m_horizontal = enKestCAMTextHorizJustifications::Left;
    enKestCAMTextVertJustifications m_vertical = enKestCAMTextVertJustifications::Top;
    enKestCAMTextParaJustifications m_paragraph = enKestCAMTextParaJustifications::None;
    KestCAMTextFragment m_default{0.135F};
    double m_zRotation = 0.0;
    double m_widthScale = 1.0;
    double m_lineSpacing = 1.0;
};

} // namespace Cindral
