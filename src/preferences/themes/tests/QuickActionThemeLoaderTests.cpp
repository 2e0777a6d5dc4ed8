/*
 * Runs the palette's theme loader against real theme files in a temporary folder. The loads work
 * on the theme queue and answer through the main queue, so the tests pump that queue to receive
 * the rows. Covered are matching by name, a cancel during a load and a loader without a folder.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OperationQueue.h"
#include "ThemeQueue.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionThemeObjectItemLoader.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class QuickActionThemeLoaderTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Comes before any reload, because the loader looks up its object by name in the shared
        // manager and answers with no rows if there is none.
        VLQuickActionConfiguration().configure();
        for (const VLThemePtr& theme : {VLTheme::makeMonokaiTheme(), VLTheme::makeTwilightTheme(),
                                        VLTheme::makeDefaultLightTheme("Default")})
            ASSERT_TRUE(ThemeQueue::writeThemeAndWait(
                *theme, QUrl::fromLocalFile(QDir(folder.path()).filePath(theme->name() + ".veltotheme")),
                nullptr));
        // Another file of Twilight's name: the load keeps one.
        ASSERT_TRUE(ThemeQueue::writeThemeAndWait(
            *VLTheme::makeTwilightTheme(),
            QUrl::fromLocalFile(QDir(folder.path()).filePath("copy.veltotheme")), nullptr));
        // Has to be owned by a shared pointer: the load's callback reaches the loader through
        // weak_from_this().
        loader = std::make_shared<VLQuickActionThemeObjectItemLoader>();
        loader->setThemesFolderURL(QUrl::fromLocalFile(folder.path()));
    }
    // Runs one load to its end and returns the titles of its rows in the order delivered. The
    // handler writes to locals of this method, so it must have run before the method returns.
    QStringList reload(const QString& search)
    {
        loader->setSearchString(search);
        QStringList titles;
        bool done = false;
        loader->reloadWithCompletionHandler(
            [&](const VLQuickActionObjectItemLoader::Items& items, const ErrorPtr& error) {
                EXPECT_FALSE(error);
                for (const auto& item : items) {
                    // The list holds items by their base type; the rows of this loader are object
                    // items, which carry the title and the theme.
                    const auto* row = static_cast<const VLQuickActionObjectItem*>(item.get());
                    titles.append(row->title());
                    EXPECT_EQ(row->object()->name(), VLQuickActionObjectNameTheme);
                    EXPECT_TRUE(row->representedObjectAs<VLThemePtr>());
                }
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        return titles;
    }

    QTemporaryDir folder;
    std::shared_ptr<VLQuickActionThemeObjectItemLoader> loader;
};

} // namespace

TEST_F(QuickActionThemeLoaderTest, everyLoadedThemeIsARowMatchedByItsNameAlone)
{
    // In the folder's order, which files written within one clock tick share: compared sorted.
    QStringList all = reload({});
    all.sort();
    EXPECT_EQ(all, QStringList({"Default", "Monokai", "Twilight"}));
    // The typed text is lower case and the name is not, so this also shows that case does not
    // count.
    EXPECT_EQ(reload("mono"), QStringList({"Monokai"}));
    EXPECT_TRUE(reload(VLTheme::makeMonokaiTheme()->identifier().left(8)).isEmpty());

    // A cancel does not stop the load: its rows still reach the stored handler.
    loader->setSearchString({});
    int calls = 0;
    loader->reloadWithCompletionHandler(
        [&](const VLQuickActionObjectItemLoader::Items&, const ErrorPtr&) { ++calls; });
    // The main queue has not been pumped since the reload, so the delivery is still to come and
    // the list is empty for now.
    loader->cancel();
    EXPECT_TRUE(loader->items().isEmpty());
    // First the wait, then the drain: the load has to post its delivery before draining the main
    // queue can run it.
    ThemeQueue::queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(calls, 1);
    // Four files lie in the folder, but the two named Twilight give one row, and the cancel took
    // none away for good.
    EXPECT_EQ(loader->items().size(), 3);

    // This loader may live on the stack because an empty folder URL is answered before a weak
    // pointer is needed.
    VLQuickActionThemeObjectItemLoader noFolder;
    bool answered = false;
    noFolder.reloadWithCompletionHandler(
        [&](const VLQuickActionObjectItemLoader::Items& items, const ErrorPtr&) {
            EXPECT_TRUE(items.isEmpty());
            answered = true;
        });
    // Nothing is pumped in between, so the handler must have run inside the call.
    EXPECT_TRUE(answered) << "at once";
}
