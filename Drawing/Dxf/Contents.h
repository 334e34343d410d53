// The first pass over a DXF file: its header and tables, and where its blocks and entities lie.
// Entities are read later, and only those of the blocks that the model space uses.
#pragma once

#include "Drawing/Dxf/Records.h"
#include "Drawing/Dxf/TextDecoder.h"
#include "Drawing/Model.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Drawing::Dxf {

struct BlockDefinition {
    Record header;
    RecordReader entities; ///< At the first entity of the block.
};

/// Maps and sets are keyed by `nameKey`. Everything here points into the file's bytes.
struct Contents {
    TextDecoder decoder;
    Units units = Units::Unitless;
    /// Variables of the header followed the mark of its end.
    bool headerDamaged = false;
    std::vector<Layer> layers;
    std::set<std::string> layersOff; ///< These two by the key of the decoded name.
    std::set<std::string> frozenLayers;
    std::map<std::string, std::shared_ptr<const LineType>> lineTypes;
    std::map<std::string, TextStyle> textStyles;
    std::map<std::string, std::string> imageFiles; ///< By the handle of the image definition.
    std::set<std::string> modelSpaceHandles;       ///< Of block records.
    std::set<std::string> paperSpaceHandles;
    std::map<std::string, BlockDefinition> blocks;
    std::vector<RecordReader>
        entityLists; ///< At the first entity of each list that can hold model space entities.
};

/// Throws Drawing::Error for a file that is truncated or of an unknown version.
Contents readContents(std::string_view bytes);

/// True for the records that end a list of entities.
bool endsEntityList(std::string_view recordType);

} // namespace Drawing::Dxf
