#include "VLOpenFileController.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Opening = VLOpenFileController::Opening;

struct Launch {
    Opening opening;
    QStringList fileNames;
    QString application;
    bool operator==(const Launch&) const = default;
};

// Every request of the open-file controller, as the launches it would start, by file name.
class OpenFileControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        controller().setLauncher(
            [this](Opening opening, const QList<QUrl>& fileURLs, const QString& application) {
                QStringList names;
                for (const QUrl& fileURL : fileURLs)
                    names.append(fileURL.fileName());
                launches.append({opening, names, application});
            });
    }
    void TearDown() override { controller().setLauncher({}); }

    static VLOpenFileController& controller() { return VLOpenFileController::sharedController(); }
    QUrl file(const QString& name, bool isExecutable = false) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (isExecutable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        return QUrl::fromLocalFile(file.fileName());
    }

    QTemporaryDir m_folder;
    QList<Launch> launches;
};

} // namespace

TEST_F(OpenFileControllerTest, whatCouldRunOpensInTheEditorAndOnlyLocalFilesAreLaunched)
{
    const QUrl notes = file(QStringLiteral("notes.txt"));
    const QUrl script = file(QStringLiteral("run.sh"), true);
    const QUrl entry = file(QStringLiteral("tool.desktop"));
    const QUrl remote(QStringLiteral("https://example.com/notes.txt"));

    controller().openFilesInDefaultApplication({notes, script, remote, entry});
    controller().openFiles({remote, notes}, QStringLiteral("editor.desktop"));
    controller().openFilesInFinder({remote});
    EXPECT_FALSE(
        controller().openFileInTerminal(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("gone")))));
    EXPECT_FALSE(controller().openFileInTerminal(notes));
    EXPECT_EQ(launches,
              (QList<Launch>{
                  {Opening::Editor, {QStringLiteral("run.sh")}, {}},
                  {Opening::Editor, {QStringLiteral("tool.desktop")}, {}},
                  {Opening::DefaultApplication, {QStringLiteral("notes.txt")}, {}},
                  {Opening::Application, {QStringLiteral("notes.txt")}, QStringLiteral("editor.desktop")},
                  {Opening::Terminal, {QStringLiteral("notes.txt")}, {}}}));
}

TEST_F(OpenFileControllerTest, aMissingFileIsMadeEmptyBeforeItOpensInTheEditor)
{
    const QString path = m_folder.filePath(QStringLiteral(".gitattributes"));
    controller().openFileInEditor(QUrl::fromLocalFile(path));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(launches, (QList<Launch>{{Opening::Editor, {QStringLiteral(".gitattributes")}, {}}}));
}
