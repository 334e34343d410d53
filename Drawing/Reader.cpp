// Reads DXF and DWG drawings.
// DWG is converted to DXF first, so there is one reader.
#include "Drawing/Reader.h"

#include "Drawing/DwgConverter.h"
#include "Drawing/Dxf/BlockExpander.h"
#include "Drawing/Dxf/Contents.h"
#include "Support/Files.h"

#include <array>

namespace Drawing {

// Takes a drawing from bytes to a `Model`. `readFile` loads the file, passes DWG content through
// the converter and hands the DXF bytes to `readDxf`, which parses them into contents and lets the
// block expander fill the model. Units, layers and header damage go into the model before the
// expansion. `otherUnitName` stands apart from this path: it looks a unit code up in a table whose
// index is the code.
std::string_view otherUnitName(Units units)
{
    // In the order of their codes, from 0; the four of `Units` have no name here.
    static constexpr std::array<std::string_view, 25> kNames{"",
                                                             "",
                                                             "feet",
                                                             "miles",
                                                             "",
                                                             "",
                                                             "metres",
                                                             "kilometres",
                                                             "microinches",
                                                             "mils",
                                                             "yards",
                                                             "angstroms",
                                                             "nanometres",
                                                             "microns",
                                                             "decimetres",
                                                             "decametres",
                                                             "hectometres",
                                                             "gigametres",
                                                             "astronomical units",
                                                             "light years",
                                                             "parsecs",
                                                             "US survey feet",
                                                             "US survey inches",
                                                             "US survey yards",
                                                             "US survey miles"};
    // The cast to an unsigned type lets one comparison reject both ends: -1 becomes a huge number
    // and 25 is just past the table, so both give an empty name, while 6 gives "metres".
    const auto code = static_cast<std::size_t>(units);
    return code < kNames.size() ? kNames[code] : std::string_view();
}

Model readDxf(std::string_view bytes)
{
    const Dxf::Contents contents = Dxf::readContents(bytes);
    Model model;
    model.units = contents.units;
    model.layers = contents.layers;
    // A damaged header does not stop the reading; it is reported through `repairs`, and the units
    // and layers that were found stay in use.
    if (contents.headerDamaged)
        model.repairs.emplace_back(
            "The header of the file is damaged: it ends before its last settings, which "
            "were read up to the next section.");
    Dxf::expandModelSpace(contents, model);
    return model;
}

Model readFile(const std::string& path, const KeepWaiting& keepWaiting)
{
    std::string bytes;
    try {
        bytes = Support::readFile(path);
    } catch (const Support::FileError& error) {
        // Callers are promised a `Drawing::Error`, so a failure to read the file is rethrown as
        // one, with its text kept.
        throw Error(error.what());
    }
    // Said the same whatever the file's ending, which need not tell what it was meant to hold.
    if (bytes.empty())
        throw Error("The file is empty: it holds no drawing.");
    // After this block `bytes` holds DXF in either case. `keepWaiting` serves only the conversion,
    // so a DXF file is read without asking it.
    if (isDwg(bytes)) {
        DwgConverter converter;
        converter.keepWaiting = keepWaiting;
        bytes = converter.toDxf(bytes);
    }
    return readDxf(bytes);
}

} // namespace Drawing
