// Reads DXF and DWG drawings.
// DWG is converted to DXF first, so there is one reader.
#include "Drawing/Reader.h"

#include "Drawing/DwgConverter.h"
#include "Drawing/Dxf/BlockExpander.h"
#include "Drawing/Dxf/Contents.h"
#include "Support/Files.h"

namespace Drawing {

Model readDxf(std::string_view bytes)
{
    const Dxf::Contents contents = Dxf::readContents(bytes);
    Model model;
    model.units = contents.units;
    model.layers = contents.layers;
    Dxf::expandModelSpace(contents, model);
    return model;
}

Model readFile(const std::string& path)
{
    std::string bytes;
    try {
        bytes = Support::readFile(path);
    } catch (const Support::FileError& error) {
        throw Error(error.what());
    }
    if (isDwg(bytes))
        bytes = DwgConverter().toDxf(bytes);
    return readDxf(bytes);
}

} // namespace Drawing
