/*
 * Prepares a store for bookmark tests and gives them a compact way to compare trees. SetUp makes
 * the records one and two, sampleTree() describes a tree around them for imports, and tree() turns
 * the main context's bookmarks into text. The backup location belongs to a shared configuration,
 * so it is cleared on both sides of a test.
 */
#pragma once

#include "ModelFixture.h"

#include "VLBookmark.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkDescription.h"
#include "VLBookmarkManager.h"
#include "VLGitRepository.h"

#include <QStringList>
#include <QTemporaryDir>

// A fresh store with two repository records, the tree of the main context as text, and no backup
// location until a test sets one.
class BookmarkStore : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The configuration outlives the fixture; without this a location set elsewhere would
        // still be in force.
        VLBookmarkConfig::defaultConfig().setBackupFileURL({});
        one = makeRepositoryRecord(RepositoryState::NoCommits, QStringLiteral("one"));
        two = makeRepositoryRecord(RepositoryState::NoCommits, QStringLiteral("two"));
    }
    void TearDown() override
    {
        VLBookmarkConfig::defaultConfig().setBackupFileURL({});
        ModelFixture::TearDown();
    }

    VLBookmarkManager manager() const { return VLBookmarkManager::defaultManager(); }

    // The tree of the main context as text: names, "/" opening a folder's children, ")" closing them.
    QString tree()
    {
        ErrorPtr error;
        const auto root = VLBookmark::fetchRootBookmarkWithManagedObjectContext(mainContext(), &error);
        // A missing root and a root without children give different texts, "no root" and an empty
        // one.
        return root ? describe(root->childBookmarks()) : QStringLiteral("no root");
    }
    // Children are written recursively and siblings joined by a space. A group Work with one and
    // two, followed by New, gives "Work/one two) New"; an empty group Q gives "Q/)".
    static QString describe(const QList<std::shared_ptr<VLBookmark>>& bookmarks)
    {
        QStringList parts;
        for (const auto& bookmark : bookmarks)
            parts << (bookmark->isBookmarkFolder()
                          ? bookmark->name() + QStringLiteral("/") + describe(bookmark->childBookmarks()) +
                                QStringLiteral(")")
                          : bookmark->name());
        return parts.join(QLatin1Char(' '));
    }

    // Deletes every bookmark and repository record, as a rebuilt store would start.
    void emptyStore()
    {
        // Works on the main context directly, without the manager, and commits the deletions of
        // bookmarks and records in one save.
        ErrorPtr error;
        const auto bookmarks = VLBookmark::fetchAllBookmarksWithManagedObjectContext(mainContext(), &error);
        for (const auto& bookmark : *bookmarks)
            mainContext().deleteObject(bookmark);
        const auto repositories = mainContext().fetch<VLGitRepository>(Predicate::all(), {}, &error);
        for (const auto& repository : *repositories)
            mainContext().deleteObject(repository);
        ASSERT_TRUE(mainContext().save(&error));
    }

    QList<VLBookmarkDescription> sampleTree()
    {
        // The folder "new" has no record and its description no identifier, so an import has to
        // make the record. The entries one and two carry no title.
        auto folder = VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(QStringLiteral("Work"));
        folder.setChildren({VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(one->fileURL()),
                            VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(two->fileURL())});
        return {folder, VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
                            folderURL(QStringLiteral("new")), {}, QStringLiteral("New"))};
    }

    std::shared_ptr<VLGitRepository> one;
    std::shared_ptr<VLGitRepository> two;
    // The folder and the backups in it are deleted with the fixture object.
    QTemporaryDir backupFolder;
};
