/*
 * Checks that different spellings of one path or URL come out the same, so that they can be
 * compared, and that two queries about the environment answer correctly. Most tests pair inputs
 * with results; others use the real current folder, a temporary folder or an environment variable
 * that is put back.
 */
#include "KDEnvironment.h"
#include "KDURLAdditions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FoundationURL, everySpellingOfAFolderNormalisesToOneURL)
{
    const QUrl expected = QUrl::fromLocalFile("/a/b");
    const QList<QUrl> spellings = {QUrl::fromLocalFile("/a/b"),
                                   QUrl::fromLocalFile("/a/b/"),
                                   QUrl::fromLocalFile("/a/./b"),
                                   QUrl::fromLocalFile("/a/c/../b"),
                                   QUrl::fromLocalFile("/a//b//"),
                                   QUrl("file:///a/b"),
                                   QUrl("file:///a/b/")};
    for (const QUrl& url : spellings) {
        EXPECT_EQ(normalizedFileURL(url), expected) << qPrintable(url.toString());
        EXPECT_EQ(normalizedDirectoryTypeFileURL(url), expected) << qPrintable(url.toString());
        EXPECT_EQ(normalizedRepositoryURL(url), expected) << qPrintable(url.toString());
        // Compared as text too, which pins that the written form has no closing slash.
        EXPECT_EQ(normalizedRepositoryURL(url).toString(), "file:///a/b");
    }
}

TEST(FoundationURL, pathsNormaliseLexically)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // In /a/b/c/../../d/ the two parent steps cancel c and b, leaving /a/d. Steps above the root
    // stay at the root, and an empty path stays empty instead of becoming the current folder.
    const Case cases[] = {
        {"/repo/../x", "/x"},        {"/", "/"}, {"/..", "/"}, {"/../../x", "/x"}, {"//", "/"},
        {"/a/b/c/../../d/", "/a/d"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KDNormalizedPath(c.path), c.expected) << c.path;
    EXPECT_EQ(normalizedFileURL(QUrl::fromLocalFile("/")).toLocalFile(), "/");
}

TEST(FoundationURL, relativePathsAreResolvedAgainstTheCurrentFolder)
{
    // cleanPath matters on the expected side when the current folder is the root, where joining
    // gives //y.
    EXPECT_EQ(KDNormalizedPath("x/../y"), QDir::cleanPath(QDir::currentPath() + "/y"));
    EXPECT_EQ(KDFileURL("z/"), QUrl::fromLocalFile(QDir::cleanPath(QDir::currentPath() + "/z")));
}

TEST(FoundationURL, symbolicLinksKeepTheirSpelling)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("target"));
    ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("link")));
    // Even with a closing slash the answer names link, not target.
    EXPECT_EQ(normalizedFileURL(QUrl::fromLocalFile(dir.filePath("link/"))).toLocalFile(),
              QDir::cleanPath(dir.filePath("link")));
}

TEST(FoundationURL, specialCharactersSurvive)
{
    // In a URL #, % and ? have a meaning of their own; in a local path they are plain characters,
    // so %20 must not come back as a blank.
    const QString path = QStringLiteral("/tmp/ä b/#1 %20?");
    EXPECT_EQ(normalizedFileURL(QUrl::fromLocalFile(path + "/")).toLocalFile(), path);
}

TEST(FoundationURL, nonFileURLsAreAnsweredUnchanged)
{
    // Parent steps and closing slashes stay, though a file URL would lose them.
    for (const QUrl& url : {QUrl("https://example.com/a/../b/"), QUrl("ssh://git@host/x.git/"), QUrl()})
        EXPECT_EQ(normalizedFileURL(url), url) << qPrintable(url.toString());
}

TEST(FoundationEnvironment, debugBuildsAreADebugEnvironment)
{
#ifdef VELTO_DEBUG
    EXPECT_TRUE(KDIsDebugEnvironment());
#else
    EXPECT_FALSE(KDIsDebugEnvironment());
#endif
}

TEST(FoundationEnvironment, applicationDataFolderIsCreatedUnderTheXDGDataHome)
{
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString folder = KDApplicationDataDirectory();
    // An unset variable reads as empty, so it is removed again rather than left set to nothing.
    if (saved.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(folder, home.path() + "/Velto");
    // The temporary home starts empty, so the folder exists only if the call made it.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(FoundationURL, serviceHostURLsHaveOneSpellingEndingInASlash)
{
    const struct {
        const char* given;
        const char* normal;
    } cases[] = {
        {"https://git.example.com", "https://git.example.com/"},
        {"https://git.example.com/", "https://git.example.com/"},
        {"https://git.example.com/api/v3", "https://git.example.com/api/v3/"},
        {"https://git.example.com//api/./v3/", "https://git.example.com/api/v3/"},
        {"https://git.example.com/api/x/../v3", "https://git.example.com/api/v3/"},
        {"https://me:pw@Git.Example.com:8443/api?q=1#top", "https://git.example.com:8443/api/"},
    };
    // The last case drops user info, query and fragment, keeps port 8443 and puts the host in
    // lower case.
    for (const auto& c : cases)
        EXPECT_EQ(normalizedServiceHostURL(QUrl(QString::fromLatin1(c.given))).toString(),
                  QString::fromLatin1(c.normal))
            << c.given;
    EXPECT_TRUE(normalizedServiceHostURL(QUrl()).isEmpty());
}
