#include "VLApplicationURLCache.h"
#include "VLWorkspace.h"
#include "XdgFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class WorkspaceTest : public XdgFixture {
protected:
    void SetUp() override
    {
        XdgFixture::SetUp();
        writeDesktopEntry(QStringLiteral("editor.desktop"), QStringLiteral("Editor"),
                          QStringLiteral("text/plain;"));
        writeDesktopEntry(QStringLiteral("viewer.desktop"), QStringLiteral("Viewer"),
                          QStringLiteral("text/plain;image/png;"));
        writeDesktopEntry(QStringLiteral("painter.desktop"), QStringLiteral("Painter"),
                          QStringLiteral("image/png;"), systemApplications());
        writeDesktopEntry(QStringLiteral("gallery.desktop"), QStringLiteral("Gallery"),
                          QStringLiteral("image/png;"));
        writeDesktopEntry(QStringLiteral("hidden.desktop"), QStringLiteral("Hidden"),
                          QStringLiteral("image/png;"), userApplications(), QStringLiteral("Hidden=true\n"));
        writeFile(configHome() + QStringLiteral("/mimeapps.list"),
                  "[Default Applications]\ntext/plain=missing.desktop;viewer.desktop\n"
                  "[Removed Associations]\nimage/png=painter.desktop;\n");
        writeFile(root() + QStringLiteral("/files/a.txt"), "text");
        writeFile(root() + QStringLiteral("/files/b.txt"), "more text");
        writeFile(root() + QStringLiteral("/files/c.png"), QByteArray::fromHex("89504e470d0a1a0a"));
    }

    QString file(const char* name) const { return root() + QStringLiteral("/files/") + QLatin1String(name); }
    QString names(const QList<QUrl>& applications) const
    {
        QStringList result;
        for (const QUrl& application : applications)
            result.append(VLWorkspace::applicationNameFromApplicationURL(application));
        result.sort();
        return result.join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(WorkspaceTest, findsTheDefaultOfMimeappsAndTheApplicationsThatOpenEveryFile)
{
    EXPECT_EQ(VLWorkspace::defaultApplicationForFilePaths({file("a.txt"), file("b.txt")}),
              QUrl::fromLocalFile(userApplications() + QStringLiteral("/viewer.desktop")));
    EXPECT_EQ(names(VLWorkspace::allValidApplicationsForFilePaths({file("a.txt")})),
              QStringLiteral("Editor,Viewer"));
    // Painter's association is removed and the hidden entry does not count.
    EXPECT_EQ(names(VLWorkspace::allValidApplicationsForFilePaths({file("c.png")})),
              QStringLiteral("Gallery,Viewer"));
    EXPECT_EQ(names(VLWorkspace::allValidApplicationsForFilePaths({file("a.txt"), file("c.png")})),
              QStringLiteral("Viewer"));
    // Without a configured default, the first application of the type stands in: Gallery, not Viewer.
    EXPECT_TRUE(VLWorkspace::defaultApplicationForFilePaths({file("a.txt"), file("c.png")}).isEmpty());
}

TEST_F(WorkspaceTest, answersForFileNamesWithoutFilesAndNothingForMissingPaths)
{
    EXPECT_EQ(names(VLWorkspace::allValidApplicationsForFileNames({QStringLiteral("notes.txt")})),
              QStringLiteral("Editor,Viewer"));
    EXPECT_TRUE(VLWorkspace::allValidApplicationsForFilePaths({file("missing.txt")}).isEmpty());
    EXPECT_TRUE(VLWorkspace::defaultApplicationForFilePaths({file("missing.txt")}).isEmpty());
}

TEST_F(WorkspaceTest, anEntryOfTheUserHidesTheSystemEntryOfTheSameId)
{
    writeDesktopEntry(QStringLiteral("editor.desktop"), QStringLiteral("System Editor"),
                      QStringLiteral("text/plain;"), systemApplications());
    EXPECT_EQ(names(VLWorkspace::allValidApplicationsForFilePaths({file("a.txt")})),
              QStringLiteral("Editor,Viewer"));
}

TEST(VLApplicationURLCache, sharesAnswersBetweenFilesOfTheSameTypesOnly)
{
    VLApplicationURLCache& cache = VLApplicationURLCache::sharedCache();
    const QUrl application = QUrl::fromLocalFile(QStringLiteral("/apps/viewer.desktop"));
    const QList<QUrl> textFile{QUrl::fromLocalFile(QStringLiteral("/one/a.txt"))};
    cache.setDefaultApplicationURL(application, textFile);
    cache.setValidApplicationURLs({application}, textFile);

    const QList<QUrl> otherTextFile{QUrl::fromLocalFile(QStringLiteral("/two/b.txt"))};
    EXPECT_EQ(cache.defaultApplicationURLsForFileURLs(otherTextFile), application);
    EXPECT_EQ(cache.validApplicationURLsForFileURLs(otherTextFile), QList<QUrl>{application});
    const QList<QUrl> mixed{QUrl::fromLocalFile(QStringLiteral("/one/a.txt")),
                            QUrl::fromLocalFile(QStringLiteral("/one/b.md"))};
    EXPECT_FALSE(cache.defaultApplicationURLsForFileURLs(mixed));
    EXPECT_FALSE(cache.validApplicationURLsForFileURLs(mixed));

    cache.removeDefaultApplicationURLForFileURLs(otherTextFile);
    cache.removeValidApplicationURLsForFileURLs(otherTextFile);
    EXPECT_FALSE(cache.defaultApplicationURLsForFileURLs(textFile));
    EXPECT_FALSE(cache.validApplicationURLsForFileURLs(textFile));
}
