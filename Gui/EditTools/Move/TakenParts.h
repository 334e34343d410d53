// The parts that the move tool holds: their objects, shown white, and how each lay when it was taken.
// No object is held twice, and one that is deleted is forgotten.
#pragma once

#include "App/Text/Text.h"
#include "Gui/DocData/ToolPath.h"
#include "Host/Events.h"

#include <TopoDS_Shape.hxx>

namespace CindralGui {

/// The box of the features' shapes and the texts' outlines.
Geometry::BoundBox3d outlineBoxOf(const std::vector<Host::Object>& objects);

class TakenParts {
public:
    TakenParts();
    TakenParts(const TakenParts&) = delete;
    TakenParts& operator=(const TakenParts&) = delete;

    bool isEmpty() const { return m_records.empty(); }
    std::size_t partCount() const { return m_parts.size(); }
    bool holds(const Host::Object& partGroup) const;
    std::vector<Host::Object> objects() const;

    /// Adds the features, texts and pictures of the part's groups, but not its STEP model, and returns them.
    std::vector<Host::Object> take(const Host::Object& partGroup);
    /// Puts everything back where it lay, tabs and lead-ins included.
    void undo() const;
    /// From now on undo() leads back to the present state.
    void keepChanges();
    /// Lets go of all objects, and gives each the colour of its group.
    void release();

private:
    struct UndoRecord {
        explicit UndoRecord(Host::Object taken);
        void restore() const;

        Host::Object object;
        /// Of a feature; a picture has only the placement.
        TopoDS_Shape shape;
        Geometry::Placement placement;
        std::vector<ToolPathTab> tabs;
        /// Of a text.
        std::optional<Cindral::Text> text;
    };

    void highlight(bool on) const;
    void forget(const Host::Object& deleted);

    std::vector<Host::Object> m_parts;
    std::vector<UndoRecord> m_records;
    std::vector<Host::Connection> m_connections;
};

} // namespace CindralGui
