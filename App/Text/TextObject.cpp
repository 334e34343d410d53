// A text in a host document: a Python feature that stores a Text and draws its outlines in the 3D view.
// The names of its properties are stored in projects and must not change.
#include "App/Text/TextObject.h"

#include "App/Text/TextAlignment.h"
#include "Host/LineFeature.h"

#include <QtCore/QString>

#include <algorithm>
#include <array>

namespace Cindral {
namespace {

using Geometry::Vector3d;
using Points = std::vector<Vector3d>;
using Numbers = std::vector<double>;
using Strings = std::vector<std::string>;

// Each name stands at the index of its enumerator, so both lists must keep the order of their
// enums: propertiesOf indexes them by enumerator, and justificationNamed casts the index back.
constexpr std::array<const char*, 3> kHorizNames{"Left", "Center", "Right"};
constexpr std::array<const char*, 3> kVertNames{"Top", "Middle", "Bottom"};

// "Middle" is found at index 1 and becomes VertJustification::Middle. A name that is not in the
// list, such as an empty one, gives enumerator 0, so Left or Top.
template <typename Justification>
Justification justificationNamed(const std::array<const char*, 3>& names, const std::string& name)
{
    // Comparing with a std::string compares characters, not pointers.
    const auto* found = std::find(names.begin(), names.end(), name);
    return static_cast<Justification>(found != names.end() ? found - names.begin() : 0);
}

/// Colours are stored as (red, green, blue) vectors.
Points vectorsOf(const std::vector<Host::Color>& colors)
{
    Points vectors;
    for (const Host::Color& color : colors)
        vectors.emplace_back(color.red, color.green, color.blue);
    return vectors;
}

// The inverse of vectorsOf. A component that began in single precision comes back from the double
// unchanged, so reading and writing a text does not shift its colours.
std::vector<Host::Color> colorsOf(const Points& vectors)
{
    std::vector<Host::Color> colors;
    for (const Vector3d& v : vectors)
        colors.push_back({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
    return colors;
}

/// The host writes texts into XML as they are, and one character that XML forbids makes a project unreadable.
Strings storable(Strings texts)
{
    // Works on UTF-16 units. Control characters other than the tab become spaces, a line break
    // among them, and so do U+FFFE and U+FFFF. Surrogates lie below U+FFFD, so characters outside
    // the basic plane pass through whole.
    for (std::string& text : texts) {
        QString characters = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
        for (QChar& c : characters)
            if ((c.unicode() < u' ' && c != u'\t') || c.unicode() > QChar::ReplacementCharacter)
                c = u' ';
        text = characters.toStdString();
    }
    return texts;
}

struct Property {
    const char* type;
    const char* name;
    Host::Value value;
};

// Gives the same properties in the same order for every text; write relies on this when it
// compares two results by index. An enumerator outside the three names makes at() throw.
std::vector<Property> propertiesOf(const Text& text)
{
    const auto horizontal = static_cast<std::size_t>(text.horizJustification);
    const auto vertical = static_cast<std::size_t>(text.vertJustification);
    return {
        {"App::PropertyVectorList", "Positions", text.positions},
        {"App::PropertyVectorList", "AlignmentPoint", text.alignmentPoints},
        {"App::PropertyVectorList", "TextExtents", text.textExtents},
        {"App::PropertyVectorList", "RefExtents", text.refExtents},
        {"App::PropertyStringList", "FontName", storable(text.fontNames)},
        {"App::PropertyFloatList", "FontSizes", text.fontSizes},
        {"App::PropertyFloatList", "WidthScale", text.widthScales},
        {"App::PropertyFloatList", "LineSpacing", text.lineSpacings},
        {"App::PropertyVectorList", "Colors", vectorsOf(text.colors)},
        {"App::PropertyFloat", "Rotation", text.rotation},
        {"App::PropertyInteger", "RotationAxis", text.rotationAxis},
        {"App::PropertyString", "HorizJustification", std::string(kHorizNames.at(horizontal))},
        {"App::PropertyString", "VertJustification", std::string(kVertNames.at(vertical))},
        // Last, as isText() looks for it: an object is no text until it is complete.
        {"App::PropertyStringList", "LabelText", storable(text.labelText)},
    };
}

// The outlines hold one line for each fragment, so index i pairs a line's contours with its own
// colour. An object that is not yet a text gives no lines.
std::vector<Host::LineSet> paint(const Host::Object& object)
{
    std::vector<Host::LineSet> sets;
    if (!isText(object))
        return sets;
    const Text text = TextObject(object).read();
    TextOutlines outlines = textToContours(text);
    for (std::size_t i = 0; i < outlines.lines.size(); ++i)
        sets.push_back({text.getFragment(i).color, std::move(outlines.lines[i].contours)});
    return sets;
}

// Edits a copy and stores it only afterwards, so an edit that throws leaves the object as it was.
template <typename Edit>
void change(const TextObject& object, const Edit& edit)
{
    Text text = object.read();
    edit(text);
    object.write(text);
}

} // namespace

// Goes by the properties, not by the type of the object. The handle is tested first, so a null one
// is not asked for properties.
bool isText(const Host::Object& object)
{
    return object && object.has("LabelText") && object.has("AlignmentPoint");
}

std::optional<TextObject> TextObject::from(const Host::Object& object)
{
    return isText(object) ? std::optional(TextObject(object)) : std::nullopt;
}

std::vector<TextObject> TextObject::all(const Host::Document& document)
{
    std::vector<TextObject> texts;
    for (const Host::Object& object : document.objectsOfType(Host::Type::kPythonFeature))
        if (isText(object))
            texts.emplace_back(object);
    return texts;
}

// The painter is set before the object is shown as lines, and the object is shown only when every
// property has its value. Until the loop ends, isText does not yet hold for the handle used here.
TextObject TextObject::create(const Host::Document& document, const std::string& name, const Text& text)
{
    install();
    TextObject object(document.addObject(Host::Type::kPythonFeature, name));
    for (const Property& property : propertiesOf(text)) {
        object.addProperty(property.type, property.name, "Text");
        object.set(property.name, property.value);
    }
    Host::showAsLines(object);
    return object;
}

void TextObject::install()
{
    Host::setLinePainter(paint);
}

// Lists come back as they are stored, possibly shorter than the lines; Text::getFragment or
// completeText makes up for that.
Text TextObject::read() const
{
    Text text;
    text.labelText = get<Strings>("LabelText");
    text.positions = get<Points>("Positions");
    text.alignmentPoints = get<Points>("AlignmentPoint");
    text.textExtents = get<Points>("TextExtents");
    text.refExtents = get<Points>("RefExtents");
    text.fontNames = get<Strings>("FontName");
    text.fontSizes = get<Numbers>("FontSizes");
    text.widthScales = get<Numbers>("WidthScale");
    text.lineSpacings = get<Numbers>("LineSpacing");
    text.colors = colorsOf(get<Points>("Colors"));
    text.rotation = get<double>("Rotation");
    text.rotationAxis = get<int>("RotationAxis");
    text.horizJustification =
        justificationNamed<HorizJustification>(kHorizNames, get<std::string>("HorizJustification"));
    text.vertJustification =
        justificationNamed<VertJustification>(kVertNames, get<std::string>("VertJustification"));
    return text;
}

// Both sides go through propertiesOf, so they are compared in the form that is stored. A label
// "a", line break, "b" becomes "a b" and equals a stored "a b", so nothing is set.
void TextObject::write(const Text& text) const
{
    const std::vector<Property> stored = propertiesOf(read());
    const std::vector<Property> wanted = propertiesOf(text);
    // Must stay a named object ahead of the loop: it lives until the function returns and so spans
    // every set.
    const Host::RedrawOnce redraw(*this);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i].value != stored[i].value)
            set(wanted[i].name, wanted[i].value);
}

// Read and laid out anew on each call, also through outlineBox, so keep the result if both
// contours and box are needed.
TextOutlines TextObject::outlines() const
{
    return textToContours(read());
}

Geometry::BoundBox3d TextObject::outlineBox() const
{
    return outlines().box;
}

void TextObject::move(const Vector3d& offset) const
{
    change(*this, [&](Text& text) { moveText(text, offset); });
}

void TextObject::rotate(const Vector3d& centre, double radians) const
{
    change(*this, [&](Text& text) { rotateText(text, centre, radians); });
}

void TextObject::scale(double factorX, double factorY) const
{
    change(*this, [&](Text& text) { scaleText(text, factorX, factorY); });
}

void TextObject::setColor(const Host::Color& color) const
{
    change(*this, [&](Text& text) { text.colors = {color}; });
}

void finishRestoreTextEntity(const Host::Document& document)
{
    for (const TextObject& object : TextObject::all(document)) {
        // Goes through write, so a text that is already complete has no property set again.
        change(object, completeText);
        object.view().setVisible(true);
    }
}

} // namespace Cindral
