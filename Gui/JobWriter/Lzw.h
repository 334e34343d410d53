// The LZW coder of raster blocks.
// Codes of 9 to 12 bits are packed, least significant bit first, into bytes that carry 7 bits each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CindralGui {

/// What encoder and decoder share: the code space, and the 7-bit form of header values.
class CLzw {
public:
    /// Spreads the low 28 bits of `value` over the low 7 bits of four bytes, least significant first.
    static std::uint32_t to7Bit(std::uint32_t value);
    /// The inverse of `to7Bit`. The top bit of every byte is ignored.
    static std::uint32_t from7Bit(std::uint32_t word);

protected:
    using Code = std::uint16_t;

    static constexpr Code kClear = 256;
    static constexpr Code kEnd = 257;
    static constexpr Code kFirstString = 260;
    static constexpr Code kTableSize = 4096;
    static constexpr Code kNoCode = 32768;
    static constexpr unsigned kMinWidth = 9;
    static constexpr unsigned kMaxWidth = 12;
    static constexpr unsigned kBitsPerByte = 7;
    static constexpr std::uint32_t kByteMask = 127;
};

/// Compresses one stream: `init`, any number of `encode` calls, one `flush`.
class CLzwEncoder : public CLzw {
public:
    /// Starts a new stream.
    void init();
    /// Appends the codes that `input` completes to `output`. The last string stays pending.
    void encode(std::string_view input, std::string& output);
    /// Appends the pending string, the end code and the last partial byte, and releases the dictionary.
    void flush(std::string& output);

private:
    /// The children of a node form a binary search tree on their character.
    struct Node {
        Code smaller = kNoCode;
        Code larger = kNoCode;
        Code firstChild = kNoCode;
        std::uint8_t character = 0;
    };

    void resetDictionary();
    void encodeByte(std::uint8_t byte, std::string& output);
    void writeCode(Code code, std::string& output);

    std::vector<Node> m_dictionary;
    bool m_firstCall = true;
    unsigned m_width = kMinWidth;
    Code m_nextFree = kFirstString;
    Code m_current = kNoCode;
    std::uint32_t m_bits = 0;
    unsigned m_bitCount = 0;
};

/// Expands one stream: `init`, then any number of `decode` calls. Safe on any input.
class CLzwDecoder : public CLzw {
public:
    /// No stream of `compressedSize` bytes expands to more than this.
    static std::uint64_t maxDecodedSize(std::size_t compressedSize);

    /// Starts on `input`, which must outlive the decoding.
    void init(std::string_view input);
    /// Stores the next `count` bytes. False if the stream ends first or holds a code that cannot occur.
    [[nodiscard]] bool decode(std::uint8_t* output, std::size_t count);

private:
    struct Entry {
        Code prefix = kNoCode;
        Code length = 1;
        std::uint8_t first = 0;
        std::uint8_t last = 0;
    };

    void resetTable();
    Code readCode();
    bool expandNextCode();

    std::string_view m_input;
    std::vector<Entry> m_table;
    std::vector<std::uint8_t> m_string; ///< the string of the last code
    std::size_t m_handedOut = 0;        ///< how much of it the caller already has
    unsigned m_width = kMinWidth;
    Code m_nextFree = kFirstString;
    Code m_previous = kNoCode;
    std::uint32_t m_bits = 0;
    unsigned m_bitCount = 0;
};

} // namespace CindralGui
