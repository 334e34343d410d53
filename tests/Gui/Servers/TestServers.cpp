// The other end of the network, for the tests.
// Closing a program's input ends it, so none outlives even a test that crashes.
#include "tests/Gui/Servers/TestServers.h"

#include <QtCore/QFile>

#include <stdexcept>

namespace Testing {

BackgroundProgram::BackgroundProgram(const QString& program, const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(60000))
            throw std::runtime_error(program.toStdString() + " did not get ready");
    m_firstLine = m_process.readLine().trimmed();
}

BackgroundProgram::~BackgroundProgram()
{
    m_process.closeWriteChannel();
    m_process.waitForFinished();
}

UploadServer::UploadServer(const std::string& mode)
    : m_program("/usr/bin/python3", {QString::fromStdString(sourcePath("tests/Gui/Servers/upload_server.py")),
                                     QString::fromStdString(m_folder.path())})
{
    setMode(mode);
}

std::string UploadServer::read(const std::string& name) const
{
    QFile file(QString::fromStdString(m_folder.path(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace Testing
