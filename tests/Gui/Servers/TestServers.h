// The other end of the network, for the tests: real programs that end with the test.
// They listen on loopback or in a network namespace of their own.
#pragma once

#include "tests/Harness/Files.h"

#include <QtCore/QProcess>

namespace Testing {

/// A program that prints one line when it is ready, and ends when its input is closed.
class BackgroundProgram {
public:
    /// Throws when it prints nothing.
    BackgroundProgram(const QString& program, const QStringList& arguments);
    ~BackgroundProgram();

    const QByteArray& firstLine() const { return m_firstLine; }

private:
    QProcess m_process;
    QByteArray m_firstLine;
};

/// upload_server.py, whose modes are described there.
class UploadServer {
public:
    explicit UploadServer(const std::string& mode = "store");

    void setMode(const std::string& mode) const { m_folder.write("mode", mode); }
    int port() const { return m_program.firstLine().toInt(); }
    /// A line for each request so far, and one for each of its parts.
    std::string log() const { return read("log"); }
    std::string lastFile() const { return read("received"); }

private:
    std::string read(const std::string& name) const;

    TempDir m_folder;
    BackgroundProgram m_program;
};

/// A port on loopback at which nothing listens.
constexpr int kClosedPort = 1;

} // namespace Testing
