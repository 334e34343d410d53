// One HTTP upload of a project file, and what the server made of it.
// The servers speak plain HTTP, so the password crosses the network unencrypted.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <chrono>
#include <functional>

namespace CindralGui {

struct UploadRequest {
    QUrl url;
    QString username;
    QString password;
    QString folder;
    QString subFolder;
    QString label; ///< Names the file on the server.
    QString filePath;
    bool overwrite = false;
};

struct UploadOptions {
    /// Gets the bytes sent and their total, which is never 0. Must not throw.
    std::function<void(qint64, qint64)> progress;
    /// How long the server may take to accept more bytes, or to answer once it has them all.
    std::chrono::milliseconds patience = std::chrono::seconds(30);
};

struct UploadResult {
    /// FileExists only comes with a status of success: an error status is a failure whatever the body says.
    enum class Outcome { Stored, FileExists, Failed };

    Outcome outcome = Outcome::Failed;
    QString error; ///< For the user. Always there after a failure, and never once the file is stored.
    QByteArray reply;
    /// The failure came before any of the file left: the server cannot have it.
    bool nothingSent = false;
};

/// Posts the file and waits for the answer, with the event loop running.
UploadResult upload(const UploadRequest& request, const UploadOptions& options = {});

} // namespace CindralGui
