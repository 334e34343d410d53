// Whole files in and out, and the pieces of a path.
// Paths are UTF-8.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Support {

/// Its text names the file and gives the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The bytes of a regular file. Throws FileError.
std::string readFile(const std::string& path);

/// Replaces the file in one step: after a failure an earlier file is as it was. Throws FileError.
void writeFile(const std::string& path, std::string_view bytes);

/// For "a.b/part.v2.dxf": "part.v2.dxf", "part.v2" and "dxf".
std::string fileName(std::string_view path);
std::string fileStem(std::string_view path);
std::string fileExtension(std::string_view path);

} // namespace Support
