// A handle to an open host document: just its name, so it is cheap to copy and cannot dangle.
// Every operation but exists() and name() throws Host::Error once the document is closed.
#pragma once

#include "Host/Color.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TopoDS_Shape;

namespace Host {

class Object;
enum class LineStyle;

/// How a new feature is drawn; what is left empty keeps the host's default.
struct FeatureLook {
    std::optional<LineStyle> lineStyle;
    std::optional<Color> lineColor;
    std::optional<double> lineWidth;
    std::optional<Color> pointColor;
    std::optional<double> pointSize;
    bool visible = true;
    /// False: the project leaves the shape out, and whoever made it makes it again when the project opens.
    /// The host's save compares the name of each shape's entry with those of all others.
    bool shapeSaved = true;
};

class Document {
public:
    /// No document.
    Document() = default;
    explicit Document(std::string name) : m_name(std::move(name)) {}

    /// Null when no document is active.
    static Document active();
    static std::vector<Document> all();
    /// A new, active document. The name is its label; the host derives a unique internal name from it.
    static Document create(const std::string& name = "Unnamed");
    /// Opens a project or a plain host document and makes it active. The restore events are over on return.
    static Document open(const std::string& path);

    /// Whether the handle names a document at all; see exists().
    explicit operator bool() const { return !m_name.empty(); }
    bool exists() const;

    const std::string& name() const { return m_name; }
    std::string label() const;
    void setLabel(const std::string& label) const;
    std::string fileName() const;
    void setFileName(const std::string& path) const;
    /// A folder that lives as long as the document.
    std::string transientDirectory() const;

    /// In document order. This list, those of objectsOfType() and Object::members() are kept between calls,
    /// and follow each change that the host tells of.
    std::vector<Object> objects() const;
    /// Those of the type, or of one derived from it, in document order.
    std::vector<Object> objectsOfType(const char* type) const;
    /// By internal name; null when there is none.
    Object object(const std::string& name) const;
    /// Those with exactly this label, in document order.
    std::vector<Object> objectsByLabel(const std::string& label) const;

    /// The host replaces characters that a name may not hold, and appends digits to a name that is taken.
    Object addObject(const char* type, const std::string& name) const;
    Object addGroup(const std::string& name) const;
    /// A Part::Feature drawn in one colour. Its per-face colour lists are not saved, which makes saving
    /// thousands of them ten times faster. Its label is its name, even where another object has been given
    /// that label.
    Object addFeature(const std::string& name, const FeatureLook& look = {}) const;
    /// The same with its shape, as Object::setShape() would set it, all in one call to the host. The look
    /// comes first: the host meshes a shape for the view only once the feature is visible.
    Object addFeature(const std::string& name, const FeatureLook& look, const TopoDS_Shape& shape) const;
    /// Objects that are gone already are passed over. Much faster than removing them one by one.
    void removeObjects(const std::vector<Object>& objects) const;

    void recompute() const;
    void clearUndos() const;
    /// During an undo or a redo, in the middle of which no object may be removed.
    bool isUndoing() const;
    void activate() const;
    /// Whether the host would ask about saving before it closes the document.
    bool isModified() const;
    /// For a change that the host does not see, such as one of our own settings: from now on the host asks
    /// before the document is closed unsaved. Only a save clears it.
    void markModified() const;
    /// Closes without asking.
    void close() const;

    /// Saves under exactly this name, with a thumbnail. After a failure, which throws, the document keeps
    /// its name and label, and an earlier file is as it was.
    void saveAs(const std::string& path) const;
    /// The same through the document's window, the only way that also clears isModified().
    void saveAsFromWindow(const std::string& path) const;
    /// Writes the document to another file, as a save would write it, and leaves its name, its label and
    /// whether it is modified as they were. Throws when the file cannot be written.
    void saveCopy(const std::string& path) const;
    /// The entry of that name in the archive that fileName() names; nothing when there is none.
    /// Throws when the entry is damaged.
    std::optional<std::string> readEntry(const std::string& entryName) const;

    bool operator==(const Document& other) const { return m_name == other.m_name; }
    bool operator!=(const Document& other) const { return m_name != other.m_name; }
    bool operator<(const Document& other) const { return m_name < other.m_name; }

private:
    std::string m_name;
};

} // namespace Host
