/*
 * Checks where a helper program is looked up relative to the application's folder. Each case
 * builds a small tree under a fresh temporary root, asks the locator for "tool" with the root's
 * bin folder as the application's, and compares the answer with a path relative to that root.
 */
#include "HelperProgramLocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed ASSERT here returns from this helper alone; the calling test goes on with the file
// missing.
void writeProgram(const QString& path, bool executable)
{
    // QFile creates no folders, so the parent has to exist before the open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // A newly created file has no execute bit, so a plain file exists under the right name but
    // cannot be run.
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// The build folder keeps helpers beside the executable, an installed tree in ../libexec/velto.
TEST(HelperProgramLocator, findsAnExecutableHelperBesideTheApplicationOrInTheInstalledLibexecFolder)
{
    struct Case {
        const char* name;
        QStringList executables;
        QStringList plainFiles;
        QString expected; // relative to the root; empty when none is found
    };
    const QList<Case> cases{
        {"build folder", {"bin/tool"}, {}, "bin/tool"},
        {"installed tree", {"libexec/velto/tool"}, {}, "libexec/velto/tool"},
        {"beside wins", {"bin/tool", "libexec/velto/tool"}, {}, "bin/tool"},
        {"a file that does not run", {"libexec/velto/tool"}, {"bin/tool"}, "libexec/velto/tool"},
        {"another program's libexec", {"libexec/other/tool", "libexec/tool"}, {}, ""},
        {"nowhere", {}, {"libexec/velto/tool"}, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QTemporaryDir root;
        // Made even when a case puts nothing in it, so the application's folder is there in each
        // case.
        QDir().mkpath(root.filePath("bin"));
        for (const QString& path : testCase.executables)
            writeProgram(root.filePath(path), true);
        for (const QString& path : testCase.plainFiles)
            writeProgram(root.filePath(path), false);
        const std::optional<QString> found =
            HelperProgramLocator::pathOfHelperProgram(QStringLiteral("tool"), root.filePath("bin"));
        if (testCase.expected.isEmpty())
            EXPECT_FALSE(found) << found->toStdString();
        else
            EXPECT_EQ(found, QDir::cleanPath(root.filePath(testCase.expected)));
    }
}
