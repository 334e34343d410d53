// A text in a host document: a Python feature that stores a Text and draws its outlines in the 3D view.
// A handle like its base, so it is cheap to copy; operations on an object that is gone throw Host::Error.
#pragma once

#include "App/Text/TextOutlines.h"
#include "Host/Object.h"

#include <optional>

namespace Cindral {

/// False for a null handle and for an object that is gone.
bool isText(const Host::Object& object);

class TextObject : public Host::Object {
public:
    /// No object.
    TextObject() = default;
    /// For an object of which `isText` holds.
    explicit TextObject(const Host::Object& object) : Host::Object(object) {}

    /// Nothing for an object of another kind.
    static std::optional<TextObject> from(const Host::Object& object);
    /// In document order.
    static std::vector<TextObject> all(const Host::Document& document);
    /// A new object outside any group.
    static TextObject create(const Host::Document& document, const std::string& name, const Text& text);

    /// Lets the host draw text objects, also those of a document that it opens. Called at start-up.
    static void install();

    Text read() const;
    /// Stores what has changed, and redraws once.
    void write(const Text& text) const;

    /// Exactly what the 3D view shows. Whoever makes a job of them must show the user their `problems`.
    TextOutlines outlines() const;
    /// The box of the outlines; empty for a text with nothing in it.
    Geometry::BoundBox3d outlineBox() const;

    /// See moveText, rotateText and scaleText.
    void move(const Geometry::Vector3d& offset) const;
    void rotate(const Geometry::Vector3d& centre, double radians) const;
    void scale(double factorX, double factorY) const;

    /// Gives all lines one colour.
    void setColor(const Host::Color& color) const;
};

/// Completes the texts of a document that has just been opened (see completeText), and shows them.
void finishRestoreTextEntity(const Host::Document& document);

} // namespace Cindral
