// Converts between DWG and DXF by running the script in Drawing/dwg under Node.js.
// Drawings travel through the child's standard streams: it is told no path, and no shell is involved.
#include "Drawing/DwgConverter.h"

#include "Drawing/DwgChecksums.h"
#include "Drawing/Error.h"
#include "Support/Environment.h"
#include "Support/Strings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>

#include <algorithm>
#include <optional>

namespace Drawing {
namespace {

// Runs a DWG or DXF drawing through a child process and turns each way it can fail into an
// exception with a message for the user. toDxf() checks the version tag and the check sums before
// it starts the child, while toDwg() checks the child's result instead. Both go through run(),
// which feeds the input, lets waitFor() decide how the wait ends, and returns an Outcome that the
// caller must read in order: the ending, then the crash, then the exit code.
constexpr std::size_t kVersionTagSize = 6;
constexpr int kPollMilliseconds = 100;
constexpr int kLongestReason = 400;

enum class Ending { Finished, TooLong, Cancelled };

// Unless the ending is Finished, the crash flag, exit code, output and reason keep their defaults
// and say nothing about the child. The limit is set in either case, for use in messages.
struct Outcome {
    Ending ending = Ending::Finished;
    bool crashed = false;
    int exitCode = 0;
    std::string output;
    /// The converter's own words, from its error stream.
    std::string reason;
    std::chrono::milliseconds limit{0};
};

/// Until the child ends, the time is up or the watcher says stop. With a watcher the application's event loop
/// runs meanwhile, so that the watcher's dialog stays alive; without one nothing else runs, since the caller,
/// such as a save, may not expect to be entered again.
Ending waitFor(QProcess& process, std::chrono::milliseconds limit, const KeepWaiting& keepWaiting)
{
    QElapsedTimer clock;
    clock.start();
    // The watcher is asked before the clock, so a cancellation wins when the time is up as well.
    const auto verdict = [&]() -> std::optional<Ending> {
        if (keepWaiting && !keepWaiting())
            return Ending::Cancelled;
        if (clock.elapsed() >= limit.count())
            return Ending::TooLong;
        return std::nullopt;
    };
    if (!keepWaiting || QCoreApplication::instance() == nullptr) {
        // waitForFinished() also gives false for a child that has already ended, so the state
        // tells that case from a mere timeout of one poll.
        while (!process.waitForFinished(kPollMilliseconds) && process.state() != QProcess::NotRunning)
            if (const auto ending = verdict())
                return *ending;
        return Ending::Finished;
    }
    // Asked at once, so that the watcher's dialog stands before the loop lets the user in.
    std::optional<Ending> ending = verdict();
    QEventLoop loop;
    // With the loop as context, both connections end when it is destroyed. The kill in run() comes
    // later and can make the process emit finished() again, which must not reach these locals.
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, [&] {
        ending = ending.value_or(Ending::Finished);
        loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Once an ending is set, the watcher is not asked again.
        if (!ending && (ending = verdict()))
            loop.quit();
    });
    poll.start(kPollMilliseconds);
    // The watcher's first call may have run events in which the child ended, before finished() was
    // connected. Without the state check the loop would then wait for a signal that has already
    // gone by.
    if (!ending && process.state() != QProcess::NotRunning)
        loop.exec();
    return ending.value_or(Ending::Finished);
}

Outcome run(const DwgConverter& converter, const char* direction, std::string_view input)
{
    const QString directory = QString::fromStdString(converter.directory);
    const QString script = directory + "/convert.mjs";
    if (!QFileInfo::exists(script) || !QFileInfo::exists(directory + "/node_modules/@node-projects/acad-ts"))
        throw Error("The DWG converter is not installed in " + converter.directory + ".");
    const QString node = QStandardPaths::findExecutable(QString::fromStdString(converter.node));
    if (node.isEmpty())
        throw Error("DWG drawings need Node.js, but the program \"" + converter.node + "\" was not found.");

    Outcome outcome;
    // A time limit of zero or less means one reckoned from the input's size.
    outcome.limit =
        converter.timeLimit.count() > 0 ? converter.timeLimit : DwgConverter::timeLimitFor(input.size());
    QProcess process;
    process.start(node, {script, direction});
    if (!process.waitForStarted())
        throw Error("The DWG converter could not be started: " + process.errorString().toStdString());
    process.write(input.data(), static_cast<qint64>(input.size()));
    // The channel closes only after the buffered input has been written, which happens during the
    // wait. A child that reads to the end of its input would otherwise never finish.
    process.closeWriteChannel();
    outcome.ending = waitFor(process, outcome.limit, converter.keepWaiting);
    if (outcome.ending != Ending::Finished) {
        process.kill();
        // Lets the killed child end before `process` is destroyed.
        process.waitForFinished();
        return outcome;
    }
    outcome.crashed = process.exitStatus() != QProcess::NormalExit;
    outcome.exitCode = process.exitCode();
    outcome.reason =
        QString::fromUtf8(process.readAllStandardError()).trimmed().left(kLongestReason).toStdString();
    // The output may be a binary DWG, so it goes over by its length, zero bytes included, and not
    // through a QString as the reason does.
    outcome.output = process.readAllStandardOutput().toStdString();
    return outcome;
}

std::string seconds(std::chrono::milliseconds duration)
{
    // Rounds to the nearest second but never to 0: 1,499 ms gives "1 second", 1,500 ms "2
    // seconds", and 200 ms still "1 second".
    const long long whole = std::max<long long>(1, (duration.count() + 500) / 1000);
    return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

} // namespace

std::chrono::milliseconds DwgConverter::timeLimitFor(std::size_t bytes)
{
    constexpr std::chrono::milliseconds kStart = std::chrono::seconds(10);
    constexpr double kPerMegabyte = 10'000.0;
    // For example, 2,500,000 bytes get 10 s + 25 s = 35 s.
    return kStart + std::chrono::milliseconds(static_cast<long long>(kPerMegabyte * bytes / 1'000'000.0));
}

std::string DwgConverter::installedDirectory()
{
    return Support::moduleDirectory() + "/dwg";
}

std::string DwgConverter::toDxf(std::string_view dwg) const
{
    if (!isDwg(dwg))
        throw Error("The file holds no DWG drawing.");
    const std::string tag(dwg.substr(0, kVersionTagSize));
    // Tags compare as text, which orders them properly because isDwg() has made sure of six
    // characters with the same beginning.
    if (tag > versionTag(Version::R32))
        throw UnsupportedVersion("Unsupported DWG version \"" + tag + "\" ");
    if (tag < "AC1014")
        throw Error(
            "DWG drawings older than R14 cannot be read. Save the drawing as DXF or in a newer format.");
    // The converter reads a changed object as it finds it, and would bring its part in bent.
    if (const std::optional<std::string> damage = findDwgDamage(dwg))
        throw Error(
            "The drawing cannot be read: its DWG file is damaged. Its own check sums show that it has "
            "changed since it was saved, so its parts would come in bent.\nPlease ask for a sound copy "
            "of the drawing.\n\nDetails: " +
            *damage + ".");
    Outcome outcome = run(*this, "to-dxf", dwg);
    switch (outcome.ending) {
    case Ending::Cancelled: throw Cancelled("The DWG drawing was not read: its conversion was cancelled.");
    case Ending::TooLong:
        throw Error("The drawing cannot be read: its DWG file was still being converted after " +
                    seconds(outcome.limit) +
                    ", which a sound file of its size never needs, so the conversion was stopped. "
                    "The file is probably damaged.");
    case Ending::Finished: break;
    }
    if (outcome.crashed)
        throw Error("The drawing cannot be read: the DWG converter broke down while reading it. The file may "
                    "be damaged.");
    if (outcome.exitCode != 0)
        throw Error("The drawing cannot be read: its DWG file is damaged, or holds what cannot be "
                    "converted.\nPlease ask for a sound copy of the drawing, or for one saved as DXF.\n\n"
                    "Details: the converter stopped with \"" +
                    outcome.reason + "\"");
    // A member is not moved by a plain return, so std::move saves a copy of the whole drawing.
    return std::move(outcome.output);
}

std::string DwgConverter::toDwg(std::string_view dxf) const
{
    Outcome outcome = run(*this, "to-dwg", dxf);
    if (outcome.ending == Ending::Cancelled)
        throw Cancelled("The DWG drawing was not written: its conversion was cancelled.");
    if (outcome.ending == Ending::TooLong)
        throw Error("The DWG converter took too long and was stopped.");
    if (outcome.crashed)
        throw Error("The DWG converter crashed.");
    if (outcome.exitCode != 0)
        throw Error("The DWG converter failed: " + outcome.reason);
    // An exit code of 0 alone does not prove that a drawing came out; empty output, for one, fails
    // here.
    if (!isDwg(outcome.output))
        throw Error("The DWG converter gave no DWG drawing.");
    return std::move(outcome.output);
}

// Looks at the first six bytes only: "AC1015" and "AC1.50" pass, "AC10" is too short. The size is
// tested first because substr() throws when it starts past the end.
bool isDwg(std::string_view bytes)
{
    return bytes.size() >= kVersionTagSize && Support::startsWith(bytes, "AC1") &&
           bytes.substr(3, 3).find_first_not_of("0123456789.") == std::string_view::npos;
}

} // namespace Drawing
