/*
 * Rename, remove and write operations run through ThemeQueue against a temporary folder, and each
 * test checks the files left, the error returned and the number of change notifications. The
 * enqueued operations report through a completion, so each helper waits on the main queue until it
 * has come and then drains the rest before returning. The notification record is shared by a whole
 * test: it is cleared after the starting files are made, and posts() counts from there.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "ThemeQueue.h"
#include "ThemeSerialization.h"
#include "UserDefaults.h"
#include "VLThemeErrors.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ThemeQueueTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        notifications.record(VLThemesDidChangeNotification);
    }
    QUrl fileURL(const QString& name) const
    {
        return QUrl::fromLocalFile(QDir(folder.path()).filePath(VLThemeFileLocations::themeFileName(name)));
    }
    // Makes a light theme, writes it and only then gives it its file URL, so the theme returned is
    // one that exists on disk. rename() depends on that URL to tell which file to rename.
    VLThemePtr writtenTheme(const QString& name)
    {
        const VLThemePtr theme = VLTheme::makeDefaultLightTheme(name);
        ErrorPtr error;
        EXPECT_TRUE(ThemeQueue::writeThemeAndWait(*theme, fileURL(name), &error));
        theme->setFileURL(fileURL(name));
        return theme;
    }
    // Returns the error of the rename, or null on success. The theme goes in as the last argument
    // too, so the caller's own object is the one expected to take the new name and URL.
    ErrorPtr rename(const VLThemePtr& theme, const QString& newName)
    {
        // The completion writes to these locals by reference, so the helper waits for it below.
        bool done = false;
        ErrorPtr result;
        ThemeQueue::enqueueRenameThemeOperation(
            theme->fileURL(), newName, QString::fromLatin1(VLUserDefaultsLightTheme),
            [&](const VLThemePtr& renamed, const ErrorPtr& error) {
                // Exactly one of the two is set: a renamed theme on success, an error on failure.
                EXPECT_EQ(renamed == nullptr, error != nullptr);
                result = error;
                done = true;
            },
            theme);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        // Work still queued behind the completion runs now, before the caller counts posts.
        drainMainQueue();
        return result;
    }
    // Plain files only, sorted by name: a folder that bears a theme file's name does not show up
    // here.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    int posts() const { return int(notifications.named(VLThemesDidChangeNotification).size()); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ThemeQueueTest, renamingWritesTheNewFileFirstAndRenamesTheThemeOnlyOnSuccess)
{
    const VLThemePtr theme = writtenTheme("Solarized");
    const VLThemePtr other = writtenTheme("Other");
    // The same theme chosen for the dark appearance too: that choice follows the new name.
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDarkTheme, "Solarized");
    // Posts from making the files do not count; posts() starts at zero here.
    notifications.clear();

    // Letter case only: the theme's own file, never another's.
    EXPECT_FALSE(rename(theme, "solarized"));
    // The list shows that the old spelling is gone and no second file was left. The capital O
    // sorts before the small s.
    EXPECT_EQ(files(), QStringList({"Other.veltotheme", "solarized.veltotheme"}));
    EXPECT_EQ(theme->name(), "solarized");
    EXPECT_EQ(theme->fileURL(), fileURL("solarized"));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsLightTheme), "solarized");
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsDarkTheme), "solarized");
    EXPECT_EQ(ThemeQueue::loadThemeAndWait(fileURL("solarized"), nullptr)->identifier(), theme->identifier());
    // One post for the whole rename, though both the light and the dark choice changed.
    EXPECT_EQ(posts(), 1);

    struct Case {
        const char* what;
        QString newName;
        VLThemesErrorCode code;
    };
    const Case refusals[] = {
        {"another theme's file", "Other", VLThemesErrorCode::FileExists},
        {"out of the folder", "../x", VLThemesErrorCode::InvalidName},
        {"hidden", ".x", VLThemesErrorCode::InvalidName},
        {"empty", "", VLThemesErrorCode::InvalidName},
        // 400 bytes: more than a file name can hold, so the write itself fails.
        {"a write that fails", QString(200, QChar(0xE9)), VLThemesErrorCode::WriteFailed},
    };
    // The refusals run one after another on the same theme, so each also shows that the one before
    // left the name and the files alone.
    for (const Case& c : refusals) {
        const ErrorPtr error = rename(theme, c.newName);
        ASSERT_TRUE(error) << c.what;
        EXPECT_TRUE(error->is(VLThemesErrorDomain, int(c.code)))
            << c.what << error->debugDescription().toStdString();
        EXPECT_EQ(theme->name(), "solarized") << c.what;
        EXPECT_EQ(files(), QStringList({"Other.veltotheme", "solarized.veltotheme"})) << c.what;
    }
    EXPECT_EQ(ThemeQueue::loadThemeAndWait(fileURL("Other"), nullptr)->identifier(), other->identifier());
    // Still the one post of the good rename: the five refusals added none.
    EXPECT_EQ(posts(), 1);
}

TEST_F(ThemeQueueTest, removingStopsAtTheFirstFailureAndPostsOnlyAfterSuccess)
{
    writtenTheme("One");
    writtenTheme("Three");
    // A folder in the place of a file cannot be removed as one (a file already gone counts as removed).
    ASSERT_TRUE(QDir(folder.path()).mkpath(VLThemeFileLocations::themeFileName("Two") + "/inside"));
    notifications.clear();
    const auto remove = [&](const QList<QUrl>& urls) {
        bool done = false;
        ErrorPtr result;
        ThemeQueue::enqueueRemoveThemesOperation(urls, [&](const ErrorPtr& error) {
            result = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        drainMainQueue();
        return result;
    };
    // One is removed, Two fails, and Three is not tried, though it could have been removed.
    const ErrorPtr error = remove({fileURL("One"), fileURL("Two"), fileURL("Three")});
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->localizedDescription().contains("Two.veltotheme"));
    // Two is a folder, so it is not in this list although it is still there. What was removed
    // before the failure is not brought back.
    EXPECT_EQ(files(), QStringList({"Three.veltotheme"}));
    EXPECT_EQ(posts(), 0);
    // An empty list counts as success and posts like any other.
    EXPECT_FALSE(remove({}));
    EXPECT_EQ(posts(), 1);
}

TEST_F(ThemeQueueTest, aWriteThatMayNotReplaceLeavesTheExistingFileAndAFailedWriteKeepsTheOldOne)
{
    const VLThemePtr first = writtenTheme("Mine");
    notifications.clear();
    // The last argument says whether a file already at the URL may be replaced; the result is null
    // on success.
    const auto write = [&](const VLTheme& theme, const QUrl& url, bool replaces) {
        bool done = false;
        ErrorPtr result;
        ThemeQueue::enqueueWriteThemeOperation(
            theme, url,
            [&](const ErrorPtr& error) {
                result = error;
                done = true;
            },
            replaces);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        drainMainQueue();
        return result;
    };
    const ErrorPtr refused = write(*VLTheme::makeDefaultDarkTheme("Mine"), fileURL("Mine"), false);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->is(VLThemesErrorDomain, int(VLThemesErrorCode::FileExists)));
    // The two themes share a name, so the identifier tells which one the file holds.
    EXPECT_EQ(ThemeQueue::loadThemeAndWait(fileURL("Mine"), nullptr)->identifier(), first->identifier());

    // A folder in the file's place: the write fails whatever the permissions.
    QDir(folder.path()).mkdir("Blocked.veltotheme");
    // True here means that an error came back, even though replacing was allowed.
    EXPECT_TRUE(write(*VLTheme::makeDefaultDarkTheme("Blocked"), fileURL("Blocked"), true));
    // Neither the refused write nor the failed one posts.
    EXPECT_EQ(posts(), 0);

    // The same write as the refused one, now allowed to replace: the file takes the second theme's
    // identifier and one post follows.
    const VLThemePtr second = VLTheme::makeDefaultDarkTheme("Mine");
    EXPECT_FALSE(write(*second, fileURL("Mine"), true));
    EXPECT_EQ(ThemeQueue::loadThemeAndWait(fileURL("Mine"), nullptr)->identifier(), second->identifier());
    EXPECT_EQ(posts(), 1);
}
