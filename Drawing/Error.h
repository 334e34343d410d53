// The one exception of the drawing reader and writer.
// Its text is fit to be shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace Drawing {

/// A drawing cannot be read or written. `what()` says what is wrong and, for a damaged file, where.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file is a drawing, but of a format version that is not known here.
class UnsupportedVersion : public Error {
public:
    using Error::Error;
};

/// The user stopped the reading; there is nothing to report.
class Cancelled : public Error {
public:
    using Error::Error;
};

} // namespace Drawing
