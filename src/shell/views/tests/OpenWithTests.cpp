#include "MainQueue.h"
#include "MainQueuePump.h"
#include "VLApplicationURLCache.h"
#include "VLOpenFileWithApplicationMenuGenerator.h"
#include "XdgFixture.h"

#include <QScopeGuard>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RecordingTarget : public VLOpenFileWithApplicationTarget {
public:
    void openWithApplication(QAction* sender) override { applications.append(sender->data().toString()); }
    void openWithOtherApplication(QAction*) override { ++otherCount; }
    QStringList applications;
    int otherCount = 0;
};

QStringList titles(const QList<QAction*>& items)
{
    QStringList result;
    for (const QAction* item : items)
        result.append(item->isSeparator() ? QStringLiteral("---") : item->text());
    return result;
}

class OpenWithTest : public XdgFixture {
protected:
    void SetUp() override
    {
        XdgFixture::SetUp();
        writeDesktopEntry(QStringLiteral("zeta.desktop"), QStringLiteral("Zeta"),
                          QStringLiteral("text/x-python;"));
        writeDesktopEntry(QStringLiteral("atom.desktop"), QStringLiteral("atom"),
                          QStringLiteral("text/x-python;"));
        writeDesktopEntry(QStringLiteral("xcode.desktop"), QStringLiteral("Xcode"),
                          QStringLiteral("text/x-python;"));
        writeFile(configHome() + QStringLiteral("/mimeapps.list"),
                  "[Default Applications]\ntext/x-python=zeta.desktop\n");
        generator.setTarget(target);
        // The cache is the process's: what an earlier test (or an earlier repetition) left there
        // would answer at once.
        VLApplicationURLCache& cache = VLApplicationURLCache::sharedCache();
        for (const char* path : {"any.py", "any.unknown-extension-xyz"}) {
            const QList<QUrl> fileURLs{QUrl::fromLocalFile(QString::fromLatin1(path))};
            cache.removeDefaultApplicationURLForFileURLs(fileURLs);
            cache.removeValidApplicationURLsForFileURLs(fileURLs);
        }
    }

    // Opens the menu as a user would and waits for the background lookup.
    QStringList openMenuAndWait()
    {
        bool loaded = false;
        generator.reloadWithCompletionHandler([&](const ErrorPtr&) { loaded = true; });
        firstTitles = titles(generator.menuItems());
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return loaded && !titles(generator.menuItems()).contains(QStringLiteral("Loading")); }));
        return titles(generator.menu()->actions());
    }

    std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
    VLOpenFileWithApplicationMenuGenerator generator;
    QStringList firstTitles;
};

} // namespace

TEST_F(OpenWithTest, showsLoadingThenTheDefaultFirstAndTheOthersByName)
{
    generator.setUsesFileNames(true);
    generator.setFilePaths({QStringLiteral("src/first_only.py")});
    EXPECT_EQ(openMenuAndWait(),
              (QStringList{QStringLiteral("Zeta (Default)"), QStringLiteral("---"), QStringLiteral("atom"),
                           QStringLiteral("Xcode"), QStringLiteral("---"), QStringLiteral("Other…")}));
    EXPECT_EQ(firstTitles, QStringList{QStringLiteral("Loading")});

    generator.menuItems().at(2)->trigger();
    EXPECT_EQ(target->applications, QStringList{userApplications() + QStringLiteral("/atom.desktop")});
    generator.menuItems().last()->trigger();
    EXPECT_EQ(target->otherCount, 1);

    // A second opening shows the cached answer at once.
    openMenuAndWait();
    EXPECT_EQ(firstTitles.value(0), QStringLiteral("Zeta (Default)"));
}

TEST_F(OpenWithTest, showsNoneWhenNoApplicationOpensTheFiles)
{
    generator.setUsesFileNames(true);
    generator.setFilePaths({QStringLiteral("archive.unknown-extension-xyz")});
    EXPECT_EQ(openMenuAndWait(),
              (QStringList{QStringLiteral("<None>"), QStringLiteral("---"), QStringLiteral("Other…")}));
    EXPECT_FALSE(generator.menuItems().first()->isEnabled());
    EXPECT_TRUE(generator.menuItems().last()->isEnabled());
}

TEST_F(OpenWithTest, makesNoItemsWithoutFiles)
{
    generator.setFilePaths({QString()});
    generator.update();
    EXPECT_TRUE(generator.menuItems().isEmpty());
}

// A menu that goes while it still reads the associations (a home on a stalled network share) goes at
// once: waiting there for the read served the window's events inside the closing menu.
TEST_F(OpenWithTest, aMenuThatGoesWhileItReadsTheAssociationsWaitsForNothing)
{
    const QByteArray associations = QFile::encodeName(configHome() + QStringLiteral("/mimeapps.list"));
    QFile::remove(QString::fromLocal8Bit(associations));
    ASSERT_EQ(mkfifo(associations.constData(), 0600), 0);
    // The read holds the pipe until its writer closes it; the lookup's later reads find no file. A
    // failed test still lets it end.
    int writer = -1;
    const auto unblock = qScopeGuard([&] {
        if (writer >= 0)
            return;
        const int end = ::open(associations.constData(), O_RDWR);
        QFile::remove(QString::fromLocal8Bit(associations));
        ::close(end);
    });
    auto going = std::make_unique<VLOpenFileWithApplicationMenuGenerator>();
    going->setUsesFileNames(true);
    going->setFilePaths({QStringLiteral("any.py")});
    going->update();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        writer = ::open(associations.constData(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));
    bool servedWhileGoing = false;
    MainQueue::async([&, writer] {
        servedWhileGoing = true;
        QFile::remove(QString::fromLocal8Bit(associations));
        ::close(writer);
    });
    going.reset();
    EXPECT_FALSE(servedWhileGoing);
    drainMainQueue();
    EXPECT_TRUE(servedWhileGoing);
}
