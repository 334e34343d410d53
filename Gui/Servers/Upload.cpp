// One HTTP upload of a project file, and what the server made of it.
// The form's fields, their order and their encoding are what the servers expect.
#include "Gui/Servers/Upload.h"

#include "Gui/Servers/ServerUrl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <memory>

namespace CindralGui {
namespace {

/// The answer is a line of JSON, or at worst an error page.
constexpr qint64 kLongestReply = qint64{64} * 1024;

QString tr(const char* text)
{
    return QCoreApplication::translate("CindralGui::Upload", text);
}

QString unexpectedReply()
{
    return tr("The server's reply was not understood. The file may not have been stored.");
}

UploadResult failure(const QString& error, const QByteArray& reply = {}, bool nothingSent = false)
{
    return {UploadResult::Outcome::Failed, error, reply, nothingSent};
}

/// The errors of reaching the server, after which no byte of the form can have been sent.
bool isUnreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError: return true;
    default: return false;
    }
}

QHttpPart formPart(const QByteArray& type, const QByteArray& disposition)
{
    QHttpPart part;
    part.setRawHeader("Content-Type", type);
    part.setRawHeader("Content-Disposition", "form-data; " + disposition);
    return part;
}

void fillForm(QHttpMultiPart& form, const UploadRequest& request, QIODevice& file)
{
    const auto addField = [&form](const QByteArray& name, const QString& text) {
        QHttpPart part = formPart("text/plain", "name=\"" + name + '"');
        part.setBody(text.toLatin1());
        form.append(part);
    };
    addField("overwrite", request.overwrite ? "true" : "false");
    addField("username", request.username.toLower());
    addField("password", request.password);
    addField("customer", request.folder.toLower());
    addField("jobnumber", request.subFolder.toLower());

    QHttpPart part = formPart("application/octet-stream",
                              "filename=\"" + uploadFileName(request.label).toUtf8() + R"("; name="file")");
    part.setBodyDevice(&file);
    form.append(part);
}

/// Runs the event loop until the reply is whole. Gives the reason if we gave up before that.
QString waitForReply(QNetworkReply& reply, const UploadOptions& options)
{
    QEventLoop loop;
    QString reason = tr("Sending was interrupted."); // The program is quitting.
    const auto stop = [&](const QString& why) {
        reason = why;
        loop.quit();
    };

    QTimer silence;
    silence.start(options.patience);
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
        stop(tr("The server did not answer in time. The file may not have been stored."));
    });
    QObject::connect(&reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 sent, qint64 total) {
        silence.start();
        if (total > 0 && options.progress)
            options.progress(sent, total);
    });
    QObject::connect(&reply, &QNetworkReply::readyRead, &loop, [&] {
        if (reply.bytesAvailable() > kLongestReply)
            stop(unexpectedReply());
    });
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply.isFinished() ? QString() : reason;
}

UploadResult readReply(QNetworkReply& reply)
{
    const QByteArray body = reply.read(kLongestReply);
    const QJsonValue uploaded = QJsonDocument::fromJson(body).object().value("uploaded");
    // After an error status the body is no answer to trust, whatever it says: asking to overwrite then would
    // only send the file again into the same error.
    if (reply.error() != QNetworkReply::NoError)
        return failure(reply.errorString(), body, isUnreachable(reply.error()));

    // A redirection is no error to Qt, but the server has not answered the upload itself.
    const bool succeeded = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
    if (succeeded && uploaded == QJsonValue(false))
        return {UploadResult::Outcome::FileExists, {}, body};
    if (!succeeded || uploaded != QJsonValue(true))
        return failure(unexpectedReply(), body);
    return {UploadResult::Outcome::Stored, {}, body};
}

} // namespace

UploadResult upload(const UploadRequest& request, const UploadOptions& options)
{
    QFile file(request.filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return failure(tr("Could not read %1: %2")
                           .arg(QDir::toNativeSeparators(request.filePath),
                                file.isOpen() ? tr("The file is empty") : file.errorString()),
                       {}, true);

    QHttpMultiPart form(QHttpMultiPart::FormDataType);
    fillForm(form, request, file);
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply(network.post(QNetworkRequest(request.url), &form));
    if (const QString reason = waitForReply(*reply, options); !reason.isEmpty()) {
        reply->abort();
        return failure(reason);
    }
    return readReply(*reply);
}

} // namespace CindralGui
