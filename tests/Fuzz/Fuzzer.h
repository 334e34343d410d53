// What every fuzzer is made of.
// A reader may refuse an input only in the way that its contract names: any other exception is a finding.
#pragma once

#include <string_view>

namespace Testing {

/// Each fuzzer defines this: it takes one input through a reader, and through what is done with the result.
void fuzz(std::string_view bytes);

/// Ends the run as a finding unless the promise is kept.
void require(bool kept, const char* promise);

} // namespace Testing
