/*
 * Assembles a small shell script piece by piece and reports trouble through gtest expectations,
 * which let the caller carry on.
 */
#include "FakeGit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

QString writeFakeGit(const QString& folder, const QByteArray& versionLine, bool executable)
{
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("git"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\nif [ \"$1\" = \"--version\" ]; then\n");
    // With an empty version line, --version prints nothing yet still exits 0.
    if (!versionLine.isEmpty())
        file.write("  printf '%s\\n' '" + versionLine + "'\n");
    // The absolute path keeps the script from finding itself when its folder comes first on PATH.
    file.write("  exit 0\nfi\nexec /usr/bin/git \"$@\"\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    EXPECT_TRUE(QFile::setPermissions(path, permissions));
    return path;
}
