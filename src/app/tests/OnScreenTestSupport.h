#pragma once

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

// What the tests that start Velto under Xvfb share: git in a folder, the colours of a picture, and
// the Velto process that xvfb-run started.

// Runs git in the folder, expecting success; answers its output.
inline QByteArray gitInFolder(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), arguments);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
    return process.readAllStandardOutput();
}

// The pid of the child of parent that runs the executable; 0 when there is none.
inline qint64 childRunning(qint64 parent, const QString& executable)
{
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        const QString folder = processes.next();
        QFile stat(folder + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The fields after the command name (which may hold blanks): state, then the parent's pid.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toLongLong() == parent &&
            QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget() == executable)
            return QFileInfo(folder).fileName().toLongLong();
    }
    return 0;
}
