// A DWG file, through the check of its own check sums, which runs on every DWG before it is converted.
// It must answer, sound or damaged, without reading beyond the file and without taking long.
#include "Drawing/DwgChecksums.h"
#include "tests/Fuzz/Fuzzer.h"

void Testing::fuzz(std::string_view bytes)
{
    const std::optional<std::string> damage = Drawing::findDwgDamage(bytes);
    require(!damage || !damage->empty(), "damage is named");
}
