// DWG drawings of our own, sound and damaged, and a look at the converters that are still running.
#pragma once

#include "Drawing/Writer.h"
#include "Support/Files.h"
#include "tests/Harness/Files.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace Drawing {

/// A plate of our own, written as DWG.
inline std::string plateDwg(Version version)
{
    const Polyline outline{
        Polyline::Kind::Lightweight, {{{0, 0}, 0}, {{100, 0}, 0}, {{100, 50}, 0}, {{0, 50}, 0}}, true, {}};
    const Polyline hole{Polyline::Kind::Lightweight, {{{20, 25}, 1}, {{40, 25}, 1}}, true, {}};
    const Model plate{Units::Millimetres,
                      {{"Cut", 7}},
                      {{outline, "Cut", nullptr, false}, {hole, "Cut", nullptr, false}},
                      {}};
    const Testing::TempDir folder;
    saveDwg(plate, version, folder.path("plate.dwg"));
    return Support::readFile(folder.path("plate.dwg"));
}

/// The same plate cut short after `kept` bytes, as by a copy that was broken off.
inline std::string brokenOffDwg(Version version, std::size_t kept)
{
    const std::string whole = plateDwg(version);
    EXPECT_GT(whole.size(), kept);
    return whole.substr(0, kept);
}

/// The converters that this process has started and that still run.
inline int runningConverters()
{
    int count = 0;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, but not the last parenthesis.
        const QString line = QString::fromUtf8(stat.readAll());
        const QStringList rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[0] != "Z" && rest[1].toLongLong() == QCoreApplication::applicationPid() &&
            line.contains("(node)"))
            ++count;
    }
    return count;
}

} // namespace Drawing
