/*
 * Checks which menu items the validator enables for given working-tree entries, against a real
 * repository holding a deleted file and modified ones. The fixture commits the files first and
 * changes them afterwards, so that they count as tracked. Each check goes through validates(),
 * which names a QAction after the action and hands the entries over either through the validator
 * or inside the item's data.
 */
#include "VLGitBranch.h"
#include "VLWorkingTreeActionSenderValidator.h"
#include "VLWorkingTreeMenuItemValues.h"
#include "WorkingCopyFixture.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class WorkingTreeActionSenderValidatorTest : public WorkingCopyFixture {
protected:
    void SetUp() override
    {
        WorkingCopyFixture::SetUp();
        makeRepository();
        write(QStringLiteral("gone.txt"), "x\n");
        write(QStringLiteral("folder/inner.txt"), "x\n");
        write(QStringLiteral("notes"), "x\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("files"));
        // The head branch's record, as a reload of the branches makes it: the repository has a commit.
        auto head = VLGitBranch::branchWithFullRefName(
            QString::fromUtf8(folders.git({"symbolic-ref", "HEAD"}, QStringLiteral("repo")).trimmed()), mainContext());
        // git ends its output with a newline, which trimmed() removes so that the bare hash is
        // stored.
        head->setCommitHash(QString::fromUtf8(folders.git({"rev-parse", "HEAD"}, QStringLiteral("repo")).trimmed()));
        head->setHead(true);
        record->addToMany(QStringLiteral("branches"), head);
        // From here on the files differ from the commit: gone.txt is missing from disk, the other
        // two have new content.
        QFile::remove(folders.path(QStringLiteral("repo/gone.txt")));
        write(QStringLiteral("README.md"), "changed\n");
        write(QStringLiteral("notes"), "changed\n");
        // Has to follow the edits above, as an earlier reload could not see them.
        reload();
    }

    // Builds a fresh item and validator for each call, so no entries carry over between cases.
    // With no paths and carriedByItem false, neither source is set and the validator keeps the
    // state it was constructed with.
    bool validates(const char* action, const QList<QByteArray>& paths, bool carriedByItem = false)
    {
        QList<VLGitWorkingTreeEntry> entries;
        for (const QByteArray& path : paths)
            entries.append(entry(path));
        QAction item;
        item.setObjectName(QString::fromLatin1(action));
        VLWorkingTreeActionSenderValidator validator(record);
        EXPECT_TRUE(validator.canValidateMenuItem(&item)) << action;
        if (carriedByItem) {
            item.setData(VLWorkingTreeMenuItemValues::valueWithWorkingTreeEntries(entries));
            // The validator's own list is explicitly empty here, so an enabled result must come
            // from the item's data.
            validator.setWorkingTreeEntries(QList<VLGitWorkingTreeEntry>{});
        } else if (!paths.isEmpty()) {
            validator.setWorkingTreeEntries(entries);
        }
        return validator.validateMenuItem(&item);
    }
};

TEST_F(WorkingTreeActionSenderValidatorTest, eachItemFollowsItsRule)
{
    struct Case {
        const char* action;
        QList<QByteArray> paths;
        bool enabled;
    };
    // The files are picked for their differences. For openItemInTerminal:, gone.txt with README.md
    // leaves one file on disk and is enabled, while notes with README.md leaves two and is not.
    // The name notes has no extension, so there is no type to build an ignore pattern from.
    const Case cases[] = {
        // Without entries the folder of the repository opens.
        {"openItemInTerminal:", {}, true},
        {"openItemsInFinder:", {}, true},
        {"openItemInTerminal:", {"gone.txt", "README.md"}, true},
        {"openItemInTerminal:", {"notes", "README.md"}, false},
        {"openItemsWithDefaultApplication:", {"gone.txt"}, false},
        {"renameItem:", {"README.md"}, true},
        {"renameItem:", {"README.md", "notes"}, false},
        {"renameItem:", {"gone.txt"}, false},
        {"renameItem:", {}, false},
        {"addIgnoreAllPatternsForItemsWithType:", {"notes"}, false},
        {"addIgnoreAllPatternsForItemsWithType:", {"README.md"}, true},
        {"addIgnoreAllPatternsForItemsWithType:", {"README.md", "gone.txt"}, false},
        {"addIgnorePatternsForItems:", {"README.md", "gone.txt"}, true},
        {"addLFSTrackedFilePatternsForItems:", {"README.md"}, false},
        {"stageItems:", {"README.md"}, true},
        {"unstageItems:", {"README.md"}, false},
        {"markItemsAsResolved:", {"README.md"}, false},
        {"blame:", {"README.md"}, true},
        {"blame:", {"README.md", "notes"}, false},
        {"showFileHistory:", {"notes"}, true},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row.
    for (const Case& c : cases)
        EXPECT_EQ(validates(c.action, c.paths), c.enabled) << c.action << " " << c.paths.size();
}

TEST_F(WorkingTreeActionSenderValidatorTest, entriesTheItemCarriesWinOverTheOwnersEntries)
{
    EXPECT_TRUE(validates("stageItems:", {"README.md"}, true));
    // The counterpart of the line above: without entries from either source the same action is
    // disabled.
    EXPECT_FALSE(validates("stageItems:", {}, false));
    QAction unknown;
    unknown.setObjectName(QStringLiteral("fetch:"));
    EXPECT_FALSE(VLWorkingTreeActionSenderValidator(record).canValidateMenuItem(&unknown));
}

} // namespace
