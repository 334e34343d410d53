// Reads a saved project into records of its groups, contours, texts, pictures and tabs.
// Needs no host. The bytes may come from anywhere: a damaged project gives an error, never half its parts.
#pragma once

#include "App/Text/Text.h"
#include "Geometry/Placement.h"
#include "Host/Archive.h"

#include <TopoDS_Shape.hxx>

namespace Cindral {

struct TabRecord {
    std::string owner;
    int flags = 0;
    double tabLength = 0.0;
    double leadInLength = 0.0;
    /// In the owner's own frame.
    Geometry::Vector3d position;
};

struct ImportedObject {
    enum class Kind { Other, Group, Feature, Text, Picture };

    std::string name;
    std::string label;
    Kind kind = Kind::Other;
    /// The group that holds it, if any, and its place there.
    std::string groupName;
    std::size_t orderIndex = 0;

    /// Of a feature: its shape, which may be null, without a location, and where it lies.
    TopoDS_Shape shape;
    Geometry::Placement placement;
    /// Of a text, without colours. Its lists may be shorter than its lines.
    Text text;
    /// Of a picture, which has a placement too: its size in X and Y, and its file.
    Geometry::Vector3d size;
    Host::ArchiveEntry file;
};

struct ImportedProject {
    /// In document order, each name once.
    std::vector<ImportedObject> objects;
    std::vector<TabRecord> tabs;
};

/// From the bytes of the archive, or from its entries, of which the first describes the document. Both throw
/// Host::Error of the kind File, whose text starts with "Invalid project file".
ImportedProject readProject(std::string_view archive);
ImportedProject readProject(const std::vector<Host::ArchiveEntry>& entries);

} // namespace Cindral
