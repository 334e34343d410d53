// The LZW coder of raster blocks.
// The points at which codes widen and the dictionary resets are fixed by the machine's decoder.
#include "Gui/JobWriter/Lzw.h"

#include <algorithm>

namespace CindralGui {

namespace {

/// The encoder clears its dictionary two codes before it is full.
constexpr unsigned kResetAt = 4094;

} // namespace

// Example: 300 is 2 * 128 + 44, which gives 0x022C. Bits above the 28th are dropped.
std::uint32_t CLzw::to7Bit(std::uint32_t value)
{
    std::uint32_t word = 0;
    for (unsigned group = 0; group < 4; ++group)
        word |= ((value >> (kBitsPerByte * group)) & kByteMask) << (8 * group);
    return word;
}

std::uint32_t CLzw::from7Bit(std::uint32_t word)
{
    std::uint32_t value = 0;
    for (unsigned group = 0; group < 4; ++group)
        value |= ((word >> (8 * group)) & kByteMask) << (kBitsPerByte * group);
    return value;
}

// The assignment leaves the dictionary empty, and `encodeByte` indexes it without a check, so it
// must be filled here before any input arrives.
void CLzwEncoder::init()
{
    *this = CLzwEncoder();
    resetDictionary();
}

// The pending string and the bits not yet written are left alone, because a reset can happen in
// the middle of a stream. Codes below 256 stand for their own byte and need no entry filled in.
void CLzwEncoder::resetDictionary()
{
    m_dictionary.assign(kTableSize, Node());
    m_width = kMinWidth;
    m_nextFree = kFirstString;
}

void CLzwEncoder::encode(std::string_view input, std::string& output)
{
    // The stream opens with a clear code, even if the first input is empty.
    if (m_firstCall) {
        writeCode(kClear, output);
        m_firstCall = false;
    }
    for (const char byte : input)
        encodeByte(static_cast<std::uint8_t>(byte), output);
}

// `m_current` is the code of the longest known string that ends the input so far. For "AAA" the
// first byte is held, the second writes 65 and stores "AA" as 260, and the third extends the match
// to 260, which `flush` writes.
void CLzwEncoder::encodeByte(std::uint8_t byte, std::string& output)
{
    if (m_current == kNoCode) {
        m_current = byte;
        return;
    }
    // `link` points at the field where a missing child belongs, so the search ends exactly where
    // the new node must be hooked in.
    Code* link = &m_dictionary[m_current].firstChild;
    while (*link != kNoCode) {
        Node& child = m_dictionary[*link];
        if (child.character == byte) {
            m_current = *link;
            return;
        }
        link = byte < child.character ? &child.smaller : &child.larger;
    }
    *link = m_nextFree;
    m_dictionary[m_nextFree++].character = byte;
    writeCode(m_current, output);
    m_current = byte;

    // The code just written still had the old width. Once 511 has been assigned, the next code
    // takes 10 bits.
    if (m_nextFree == 1U << m_width)
        ++m_width;
    if (m_nextFree == kResetAt) {
        // The clear code must go out before the reset, while the width is still the one that the
        // decoder expects. `m_current` is a single byte by now, so it stays valid.
        writeCode(kClear, output);
        resetDictionary();
    }
}

// At most 6 bits are left over from before, so with a 12-bit code 18 bits are in use. Code 256 at
// 9 bits gives the byte 0 and leaves 2 in two bits. Code 65 then makes 262, which gives the byte
// 6.
void CLzwEncoder::writeCode(Code code, std::string& output)
{
    m_bits |= std::uint32_t{code} << m_bitCount;
    m_bitCount += m_width;
    for (; m_bitCount >= kBitsPerByte; m_bitCount -= kBitsPerByte) {
        output.push_back(static_cast<char>(m_bits & kByteMask));
        m_bits >>= kBitsPerByte;
    }
}

void CLzwEncoder::flush(std::string& output)
{
    if (m_current != kNoCode)
        writeCode(m_current, output);
    writeCode(kEnd, output);
    // The unused high bits of the last byte are zero.
    if (m_bitCount > 0)
        output.push_back(static_cast<char>(m_bits & kByteMask));
    *this = CLzwEncoder();
}

std::uint64_t CLzwDecoder::maxDecodedSize(std::size_t compressedSize)
{
    // Each new string is one byte longer than an older one, so the n-th code gives at most n bytes.
    const std::uint64_t codes = std::uint64_t{compressedSize} * kBitsPerByte / kMinWidth;
    // Nine bytes hold at most 7 codes of 9 bits, so the bound is 7 * 7 = 49 bytes.
    return codes * std::min<std::uint64_t>(codes, kTableSize);
}

void CLzwDecoder::init(std::string_view input)
{
    *this = CLzwDecoder();
    m_input = input;
    m_string.reserve(kTableSize);
    // The table gets its full size once, so a code below `kTableSize` is a valid index. Default
    // entries already have length 1 and no prefix, as the single bytes need.
    m_table.resize(kTableSize);
    for (Code root = 0; root < kClear; ++root)
        m_table[root].first = m_table[root].last = static_cast<std::uint8_t>(root);
}

// Old entries stay in the table, but `m_nextFree` puts them out of reach. Without a previous code,
// the next one adds no entry.
void CLzwDecoder::resetTable()
{
    m_width = kMinWidth;
    m_nextFree = kFirstString;
    m_previous = kNoCode;
}

// A string may be split between calls: if 3 of its 5 bytes are asked for, the other 2 open the
// next call. On failure, the bytes stored before it remain in `output`.
bool CLzwDecoder::decode(std::uint8_t* output, std::size_t count)
{
    while (count > 0) {
        if (m_handedOut == m_string.size() && !expandNextCode())
            return false;
        const std::size_t taken = std::min(count, m_string.size() - m_handedOut);
        output = std::copy_n(m_string.data() + m_handedOut, taken, output);
        m_handedOut += taken;
        count -= taken;
    }
    return true;
}

CLzw::Code CLzwDecoder::readCode()
{
    for (; m_bitCount < m_width; m_bitCount += kBitsPerByte) {
        // Running out of input looks like the end code, which `expandNextCode` refuses, so
        // `decode` returns false.
        if (m_input.empty())
            return kEnd;
        m_bits |= (static_cast<std::uint8_t>(m_input.front()) & kByteMask) << m_bitCount;
        m_input.remove_prefix(1);
    }
    const auto code = static_cast<Code>(m_bits & ((1U << m_width) - 1));
    m_bits >>= m_width;
    m_bitCount -= m_width;
    return code;
}

bool CLzwDecoder::expandNextCode()
{
    Code code = readCode();
    for (; code == kClear; code = readCode())
        resetTable();

    // Codes 257 to 259 are never known, which is how the end code stops the stream.
    const bool known = code < kClear || (code >= kFirstString && code < m_nextFree);
    // The one code that may run ahead of the table is the previous string plus its own first byte.
    const bool repeatsItself = code == m_nextFree && m_previous != kNoCode;
    if (!known && !repeatsItself)
        return false;

    if (m_previous != kNoCode) {
        // A stream that fills the table without a clear code is refused, as there is no room for
        // another entry.
        if (m_nextFree == kTableSize)
            return false;
        const Entry& previous = m_table[m_previous];
        // For the codes 65 and 260, the second is not in the table yet. Its entry becomes "A" plus
        // the first byte of "A", and is then expanded like any other.
        const std::uint8_t last = known ? m_table[code].first : previous.first;
        m_table[m_nextFree++] = {m_previous, static_cast<Code>(previous.length + 1), previous.first, last};
        // The decoder's table is one entry behind the encoder's, so it widens one code earlier.
        if (m_nextFree + 1U == 1U << m_width && m_width < kMaxWidth)
            ++m_width;
    }
    // This has to be stored before the loop below, which changes `code`.
    m_previous = code;

    // The prefix chain runs from the last byte to the first, so the string is filled from its end.
    // The stored length tells where to stop.
    m_string.resize(m_table[code].length);
    for (auto byte = m_string.rbegin(); byte != m_string.rend(); ++byte) {
        *byte = m_table[code].last;
        code = m_table[code].prefix;
    }
    m_handedOut = 0;
    return true;
}

} // namespace CindralGui
