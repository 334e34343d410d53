// The entry points that libFuzzer calls.
// Qt needs an application object for its image plug-ins, but no display.
#include "tests/Fuzz/Fuzzer.h"

#include <QtCore/QCoreApplication>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

void Testing::require(bool kept, const char* promise)
{
    if (kept)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::fuzz({reinterpret_cast<const char*>(data), size});
    return 0;
}

/// Most inputs are text, in which changed bytes seldom make an extreme number. So every other time one is put
/// in.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    constexpr std::array kNumbers{"0",     "1",          "-1",          "2",      "3",    "0.5",   "25",
                                  "90",    "360",        "1000",        "65536",  "1e6",  "1e9",   "-1e9",
                                  "9e11",  "2147483647", "-2147483648", "1e19",   "3e38", "1e100", "1e308",
                                  "0.001", "1e-7",       "1e-15",       "1e-300", "nan",  "inf"};
    std::mt19937 random(seed);
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t digit = text.find_first_of("0123456789", random() % (2 * size + 1));
    if (digit == std::string::npos)
        return LLVMFuzzerMutate(data, size, maxSize);

    constexpr const char* kInNumber = "0123456789.-e";
    const std::size_t start = text.find_last_not_of(kInNumber, digit) + 1;
    text.replace(start, text.find_first_not_of(kInNumber, digit) - start,
                 kNumbers.at(random() % kNumbers.size()));
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}
