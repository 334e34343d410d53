// Reads the entities of one block, or of the model space, in their own coordinates.
// Block references are only noted here; Drawing/Dxf/BlockExpander.h follows them.
#pragma once

#include "Drawing/Dxf/Contents.h"
#include "Drawing/Transform.h"

#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Drawing::Dxf {

struct Item;

/// An INSERT: a grid of copies of a block.
struct BlockReference {
    std::string name; ///< As written in the file.
    Transform scaling;
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0.0; ///< The grid turns with the reference but is not scaled.
    double rowSpacing = 0.0;
    std::string layer;
    bool invisible = false;
    /// The visible attributes of the first copy, in the coordinates of the block that holds the reference.
    std::vector<Item> attributes;
    /// The tags, by `nameKey`, for which the reference has a value of its own, visible or not.
    std::set<std::string> filledTags;
};

struct Item {
    std::variant<Entity, BlockReference> content;
    Transform toBlock; ///< From the content's own coordinates to those of the block that holds it.
    Location location;
    std::optional<std::string> tag = {}; ///< Of an attribute definition, by `nameKey`.
};

enum class ListKind { ModelSpace, Block };

/// Reads from `reader` to the end of the list, leaving out unsupported kinds and what lies in a paper space.
std::vector<Item> readItems(RecordReader reader, const Contents& contents, ListKind kind);

} // namespace Drawing::Dxf
