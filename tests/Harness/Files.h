// Files and child programs for tests of both kinds.
// The programs are our independent judges: ezdxf, shapely, three.js, unzip.
#pragma once

#include <QtCore/QTemporaryDir>

#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// A path below the root of the source tree.
std::string sourcePath(const std::string& relative);

/// A folder of other people's drawings, which is no part of the project: the one that CINDRAL_SAMPLES names,
/// or shared/samples beside the source tree. Empty when there is none; skip the test then.
std::string samplesDir();

/// A folder that is removed with all that is in it.
class TempDir {
public:
    std::string path(const std::string& name = {}) const;
    /// Returns the file's path.
    std::string write(const std::string& name, std::string_view bytes) const;

private:
    QTemporaryDir m_directory;
};

struct ProgramResult {
    /// -1 when the program could not start, crashed or ran out of time.
    int exitCode = -1;
    std::string output;
    std::string errors;
};

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view input = {});

/// Runs the system's Python, which has ezdxf and shapely.
ProgramResult runPython(const std::vector<std::string>& arguments, std::string_view input = {});

/// Sets an environment variable until the end of the scope; a null value unsets it.
class [[nodiscard]] ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QByteArray m_name;
    QByteArray m_saved;
};

} // namespace Testing
