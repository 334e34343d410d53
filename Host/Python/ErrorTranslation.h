// Turns our exception into Python's.
// For the two files that define the Python modules.
#pragma once

#include <pybind11/pybind11.h>

#include "Host/Error.h"

namespace Host::Python {

inline void translateError(std::exception_ptr thrown)
{
    try {
        std::rethrow_exception(std::move(thrown));
    } catch (const Error& error) {
        PyErr_SetString(error.kind() == Error::Kind::File       ? PyExc_OSError
                        : error.kind() == Error::Kind::BadValue ? PyExc_ValueError
                                                                : PyExc_RuntimeError,
                        error.what());
    }
}

} // namespace Host::Python
