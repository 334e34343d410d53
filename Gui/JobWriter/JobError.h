// The error that stops the writing or the reading of a job text.
// A job is whole or it is not there: no part of it is handed out after one of these.
#pragma once

#include <stdexcept>

namespace CindralGui {

/// `what()` is a sentence fit to show to the user.
class JobError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace CindralGui
