// The first pass over a DXF file: its header and tables, and where its blocks and entities lie.
// Records are known by their type alone, so missing table brackets and odd section orders do no harm.
#include "Drawing/Dxf/Contents.h"

#include "Drawing/Error.h"
#include "Geometry/Units.h"
#include "Support/Strings.h"

#include <cstdlib>

namespace Drawing::Dxf {
namespace {

// The format of AutoCAD 2018. Version names of equal length can be compared as text.
constexpr std::string_view kNewestVersion = "AC1032";

// The header is a flat list in which group 9 names a variable and the tags after it hold its
// value. If a variable occurs twice, the later value wins.
void readHeader(const std::vector<Tag>& tags, bool markedAsUtf8, Contents& contents)
{
    std::string_view variable;
    std::string_view version;
    std::string_view codePage;
    for (const Tag& tag : tags)
        if (tag.code == 9)
            variable = Support::trimmed(tag.text);
        else if (variable == "$ACADVER" && tag.code == 1)
            version = Support::trimmed(tag.text);
        else if (variable == "$DWGCODEPAGE" && tag.code == 3)
            codePage = tag.text;
        else if (variable == "$INSUNITS" && tag.code == 70)
            contents.units = static_cast<Units>(tag.integer());
    // The prefix is checked first because the comparison is by text: a name such as "AC2.10" would
    // otherwise count as newer than "AC1032". A missing version passes.
    if (version.substr(0, 3) == "AC1" && version > kNewestVersion)
        throw UnsupportedVersion("Unsupported DXF version " + excerpt(version) + " ");
    // Made after the loop, since the version and the code page may come in either order.
    contents.decoder = TextDecoder(version, codePage, markedAsUtf8);
}

// Font files come from the ordinary groups; the typeface, with its bold and italic bits, comes
// from the extended data.
TextStyle readTextStyle(const Record& record, const TextDecoder& decoder)
{
    constexpr int kItalic = 1 << 24;
    constexpr int kBold = 1 << 25;
    TextStyle style;
    style.font.file = decoder.decode(Support::trimmed(record.text(3)));
    style.font.bigFontFile = decoder.decode(Support::trimmed(record.text(4)));
    style.widthFactor = record.number(41) > 0.0 ? record.number(41) : 1.0;
    style.obliqueAngle = Geometry::toRadians(record.number(50));
    bool inFontData = false;
    for (const Tag& tag : record.extendedData) {
        if (tag.code == 1001) {
            // Group 1001 starts the data of another application, so strings and numbers that
            // follow a different name are ignored.
            inFontData = Support::trimmed(tag.text) == "ACAD";
        } else if (inFontData && tag.code == 1000) {
            style.font.typeface = decoder.decode(Support::trimmed(tag.text));
        } else if (inFontData && tag.code == 1071) {
            style.font.italic = (tag.integer() & kItalic) != 0;
            style.font.bold = (tag.integer() & kBold) != 0;
        }
    }
    return style;
}

void readLayer(const Record& record, Contents& contents)
{
    constexpr int kFrozen = 1;
    const std::string name = contents.decoder.decode(record.text(2));
    const int colour = record.integer(62, 7);
    // The remainder is taken before the absolute value, which is undefined for the smallest
    // integer. A colour of -7 gives 7.
    contents.layers.push_back({name, std::abs(colour % 1000)});
    // A negative colour number means that the layer is off.
    if (colour < 0)
        contents.layersOff.insert(nameKey(name));
    if ((record.integer(70) & kFrozen) != 0)
        contents.frozenLayers.insert(nameKey(name));
}

// Expects a key from nameKey, hence the capitals.
bool namesModelSpace(const std::string& key)
{
    return key == "*MODEL_SPACE" || key == "$MODEL_SPACE";
}

// Entries are told apart by record type. For line types and text styles, emplace keeps the first
// of several with the same name.
void readTableEntry(const Record& record, Contents& contents)
{
    const std::string key = nameKey(record.text(2));
    if (record.type == "LAYER") {
        readLayer(record, contents);
    } else if (record.type == "LTYPE") {
        // Group 49 holds the dash lengths. The pattern is shared, so entities can point to it
        // instead of copying it.
        contents.lineTypes.emplace(key, std::make_shared<LineType>(LineType{record.numbers(49)}));
    } else if (record.type == "STYLE") {
        contents.textStyles.emplace(key, readTextStyle(record, contents.decoder));
    } else if (record.type == "BLOCK_RECORD" && record.find(5)) {
        // Entities name their owner by handle. These two sets let inPaperSpace in the entity
        // reader tell which space an owner stands for.
        if (namesModelSpace(key))
            contents.modelSpaceHandles.insert(nameKey(record.text(5)));
        else if (key.rfind("*PAPER_SPACE", 0) == 0)
            contents.paperSpaceHandles.insert(nameKey(record.text(5)));
    }
}

void readSection(RecordReader& reader, const std::string& name, Contents& contents)
{
    // A copy of the reader serves as a bookmark at the first entity. The loop below still passes
    // over the entities to reach the end of the section.
    if (name == "ENTITIES")
        contents.entityLists.push_back(reader);
    Record record;
    // Looks ahead without consuming, so if ENDSEC is missing, readContents still finds the next
    // section.
    while (reader.nextType() != "SECTION" && reader.nextType() != "EOF") {
        reader.read(record);
        if (record.type == "ENDSEC")
            return;
        if (name == "TABLES") {
            readTableEntry(record, contents);
        } else if (name == "BLOCKS" && record.type == "BLOCK") {
            // Group 3 repeats the name and stands in when group 2 is missing.
            const std::string key = nameKey(record.text(2, record.text(3)));
            // The model space can be written as a block as well; its entities are then read as a
            // model space list. Of other blocks with the same name, the first is kept.
            if (namesModelSpace(key))
                contents.entityLists.push_back(reader);
            else
                contents.blocks.emplace(key, BlockDefinition{record, reader});
        } else if (name == "OBJECTS" && record.type == "IMAGEDEF") {
            contents.imageFiles.emplace(nameKey(record.text(5)), contents.decoder.decode(record.text(1)));
        }
    }
}

/// Some writers end the header early, with its later variables, among them the unit, still to come before the
/// next section. Those are read too, as other readers do, and the damage is noted.
std::vector<Tag> headerTags(const Record& section, RecordReader& reader, Contents& contents)
{
    // A record runs up to the next group 0, so the header's variables are tags of the SECTION
    // record itself.
    std::vector<Tag> tags = section.tags;
    Record record;
    while (reader.nextType() != "SECTION" && reader.nextType() != "EOF") {
        reader.read(record);
        // Variables after the end mark become tags of the ENDSEC record. For ENDSEC followed by 9
        // $INSUNITS and 70 4, the record holds both tags, and they are appended.
        if (record.type == "ENDSEC" && record.find(9)) {
            tags.insert(tags.end(), record.tags.begin(), record.tags.end());
            contents.headerDamaged = true;
        }
    }
    return tags;
}

} // namespace

// Goes from section to section and skips records outside them. HEADER gets its own path because
// its data are tags rather than records.
Contents readContents(std::string_view bytes)
{
    Contents contents;
    RecordReader reader(bytes);
    Record record;
    bool anySection = false;
    bool entitiesSeen = false;
    // Hand-written files often lack the end mark; without entities, though, such a file was cut short.
    while (reader.nextType() != "EOF" && !(reader.atEnd() && entitiesSeen)) {
        reader.read(record);
        if (record.type != "SECTION")
            continue;
        const std::string name = nameKey(record.text(2));
        anySection = true;
        entitiesSeen = entitiesSeen || name == "ENTITIES";
        if (name == "HEADER") {
            readHeader(headerTags(record, reader, contents), reader.hasByteOrderMark(), contents);
            continue;
        }
        readSection(reader, name, contents);
    }
    if (!anySection)
        throw Error("The file holds no DXF drawing.");
    return contents;
}

// Includes the starts of the next block and section and the end of the file, so a list without its
// own end mark stops there too.
bool endsEntityList(std::string_view recordType)
{
    return recordType == "ENDBLK" || recordType == "ENDSEC" || recordType == "BLOCK" ||
           recordType == "SECTION" || recordType == "EOF";
}

} // namespace Drawing::Dxf
