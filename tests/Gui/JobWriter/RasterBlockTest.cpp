// The LZW coder and the raster block, against bytes worked out by hand and against damaged input.
// A second, naive coder in this file judges the long streams.
#include "Gui/JobWriter/RasterBlock.h"

#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobScanner.h"
#include "Gui/JobWriter/Lzw.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace CindralGui {
namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

// The coder is checked in two layers, first the bare LZW stream and then the raster block that
// wraps it. Short inputs are compared with literal bytes, and long ones with a dictionary coder
// whose codes are packed bit by bit. Blocks are then decoded again, whole and damaged, through the
// scanner that strips the count. Random data comes from generators with fixed seeds, so each run
// sees the same bytes. An encoder must be initialised before it is fed, and flushed to give its
// last bits.
std::string compress(std::string_view input)
{
    CLzwEncoder encoder;
    encoder.init();
    std::string output;
    encoder.encode(input, output);
    encoder.flush(output);
    return output;
}

/// Packs codes bit by bit. After a clear code come 252 codes of 9 bits, 512 of 10, 1024 of 11, then 12 bits.
std::string pack(const std::vector<int>& codes)
{
    std::string bytes;
    int bitCount = 0;
    int sinceClear = 0;
    for (const int code : codes) {
        // The first free code is 260, so after 252 codes the numbering arrives at 512, the first
        // number that needs 10 bits.
        const int width = sinceClear < 252                ? 9
                          : sinceClear < 252 + 512        ? 10
                          : sinceClear < 252 + 512 + 1024 ? 11
                                                          : 12;
        for (int bit = 0; bit < width; ++bit, ++bitCount) {
            if (bitCount % 7 == 0)
                bytes += '\0';
            // A byte carries seven bits, the lowest bit of a code first, and its top bit stays
            // clear. The five codes of "abc" take 45 bits and so fill seven bytes.
            bytes.back() = static_cast<char>(bytes.back() | ((code >> bit) & 1) << bitCount % 7);
        }
        // The clear code itself still has the old width; only the code after it goes back to 9
        // bits.
        sinceClear = code == 256 ? 0 : sinceClear + 1;
    }
    return bytes;
}

std::vector<int> textbookCodes(const std::string& input)
{
    std::map<std::string, int> dictionary;
    // The mask matters where char is signed: a byte of 0xFF would otherwise become -1.
    const auto codeOf = [&](const std::string& s) { return s.size() == 1 ? s[0] & 0xFF : dictionary.at(s); };
    std::vector<int> codes{256};
    std::string current;
    for (const char c : input) {
        if (!current.empty() && dictionary.count(current + c) == 0) {
            codes.push_back(codeOf(current));
            // The size is read before the entry goes in, so the first string gets 260.
            dictionary.emplace(current + c, 260 + dictionary.size());
            current.clear();
            // The table is given up after 3834 entries, before a number could outgrow 12 bits.
            if (260 + dictionary.size() == 4094) {
                codes.push_back(256);
                dictionary.clear();
            }
        }
        current += c;
    }
    // The input must not be empty, because an empty string has no code and the lookup would throw.
    codes.insert(codes.end(), {codeOf(current), 257});
    return codes;
}

Bytes noise(std::size_t size, unsigned levels)
{
    // The standard fixes the output of this generator, so the bytes are the same on each platform.
    // With one level they are all zero.
    std::mt19937 random(7);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random() % levels);
    return bytes;
}

std::string countedBytes(const std::string& block)
{
    return std::string(JobScanner(block).next().value().block.value());
}

TEST(Lzw, CodesAShortText)
{
    EXPECT_EQ(compress("abc"), "\x00\x06\x23\x4C\x31\x02\x04"s);
    // 200000 splits into the seven-bit groups 12, 26 and 64, which are 0x0C, 0x1A and 0x40.
    // Reading ignores the top bit of each byte, and what lies above 28 bits is lost.
    EXPECT_EQ(CLzw::to7Bit(200000), 0x000C1A40U);
    EXPECT_EQ(CLzw::from7Bit(0x808C9AC0U), 200000U);
    EXPECT_EQ(CLzw::to7Bit((1U << 28) + 5), 5U);
}

TEST(Lzw, WidensAndResetsWhereTheMachineExpects)
{
    const Bytes bytes = noise(60000, 12);
    const std::string input(bytes.begin(), bytes.end());
    const std::vector<int> codes = textbookCodes(input);
    // One clear code always opens the stream, so more than two means that the table filled up at
    // least twice and the widths started over.
    ASSERT_GT(std::count(codes.begin(), codes.end(), 256), 2);
    EXPECT_TRUE(compress(input) == pack(codes));
}

TEST(Lzw, RefusesCodesThatCannotOccur)
{
    // After the opening clear code this stream goes on for 4999 codes without another, more than a
    // 12-bit table can take.
    std::vector<int> neverCleared(5000, 65);
    neverCleared.front() = 256;
    for (const auto& codes : std::vector<std::vector<int>>{
             {256, 300}, {256, 260}, {256, 65, 258}, {256, 65, 262}, {256, 65, 257}, neverCleared}) {
        const std::string stream = pack(codes);
        CLzwDecoder decoder;
        decoder.init(stream);
        // The room is large enough that the decoder cannot stop content before it meets the bad
        // code. For 256, 65, 257 two bytes are asked for and the stream ends after one.
        Bytes output(std::max<std::size_t>(codes.size() - 1, 2));
        EXPECT_FALSE(decoder.decode(output.data(), output.size())) << codes.back();
    }
}

TEST(RasterBlock, HasTheLayoutThatTheMachineReads)
{
    const std::uint8_t pixel = 255;
    // The count of 27 is made up of a 20-byte head and 7 bytes of LZW data; the CR before them and
    // the CR LF after them are not counted.
    EXPECT_EQ(encodeRasterBlock({&pixel, 1, 1, 1}, {200, 625}),
              "27 PICT2\r\x63\x47\x01\0\0\0\x01\0\0\0\x68\x12\x26\0\x40\x1A\x0C\0\x41\x01"
              "\0\x7E\x07\x40\x7F\x02\x04\r\n"s);
    // Without pixels the stream is the end code alone, two bytes long.
    EXPECT_EQ(countedBytes(encodeRasterBlock({}, {200, 625, true})).substr(18), "\x40\x01\x01\x02");
}

TEST(RasterBlock, ScansColumnsFromTheLeftStartingUpwards)
{
    const Bytes picture{1, 2, 3, 4, 5, 6}; // two columns, three rows
    const auto data = [&](bool oneDirection) {
        return countedBytes(encodeRasterBlock({picture.data(), 2, 3, 2}, {200, 625, oneDirection}))
            .substr(20);
    };
    // The first column is read from the bottom, 5 3 1, and the second from the top, 2 4 6. In one
    // direction both go down.
    EXPECT_EQ(data(false), compress("\5\3\1\0\xFF\2\4\6\0\xFF"s));
    EXPECT_EQ(data(true), compress("\1\3\5\0\xFF\2\4\6\0\xFF"s));
}

TEST(RasterBlock, ComesBackPixelForPixel)
{
    constexpr std::size_t kWidth = 301;
    constexpr std::size_t kStride = 304;
    constexpr std::size_t kHeight = 257;
    for (const unsigned levels : {1U, 2U, 256U}) {
        Bytes pixels = noise(kStride * kHeight, levels);
        // The three bytes that fill a row up to 304 must be zero, because the decoded picture has
        // zeros there and is compared whole.
        for (std::size_t row = 0; row < kHeight; ++row)
            std::fill_n(&pixels[row * kStride + kWidth], kStride - kWidth, 0);
        for (const bool oneDirection : {false, true}) {
            const RasterPicture back = decodeRasterBlock(countedBytes(
                encodeRasterBlock({pixels.data(), kWidth, kHeight, kStride}, {200, 625, oneDirection})));
            EXPECT_EQ(std::tuple(back.width, back.height, back.stride), std::tuple(kWidth, kHeight, kStride));
            EXPECT_TRUE(back.pixels == pixels) << levels << " levels";
        }
    }
}

TEST(RasterBlock, ADamagedOneIsRefusedOrStaysInsideItsPicture)
{
    const Bytes pixels = noise(std::size_t{40} * 30, 5);
    const std::string good = countedBytes(encodeRasterBlock({pixels.data(), 40, 30, 40}, {200, 625}));
    const std::string huge = good.substr(0, 2) + std::string(8, '\x7F') + good.substr(10);
    // The first is one byte short of the head, the second stops in the middle of the data, and the
    // third claims sizes that its data cannot fill.
    for (const std::string& bad : {good.substr(0, 19), good.substr(0, good.size() / 2), huge}) {
        EXPECT_THAT([&] { decodeRasterBlock(bad); },
                    testing::ThrowsMessage<JobError>(testing::StrEq("Reading Raster failed.")));
    }

    std::mt19937 random(3);
    int refused = 0;
    for (int run = 0; run < 2000; ++run) {
        std::string damaged = good;
        damaged[random() % damaged.size()] = static_cast<char>(random());
        // A changed byte may still give a readable picture, so both outcomes are allowed, but an
        // exception of another type fails the test.
        try {
            const RasterPicture picture = decodeRasterBlock(damaged);
            EXPECT_EQ(picture.pixels.size(), picture.stride * picture.height);
        } catch (const JobError&) {
            ++refused;
        }
    }
    // Guards the loop itself: if damage were hardly ever noticed, the checks above would prove
    // little.
    EXPECT_GT(refused, 100);
}

} // namespace
} // namespace CindralGui
