#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLBlameTextView.h"
#include "VLFileViewController.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLTreeViewController.h"

#include <QTest>

namespace {

QByteArray inlineFile(const char* mode, const QByteArray& path, const QByteArray& contents)
{
    return QByteArray("M ") + mode + " inline " + path + "\ndata " + QByteArray::number(contents.size()) +
           '\n' + contents + '\n';
}

// A folder with a file, an executable, a symbolic link and a submodule, in one commit.
QByteArray treeStream()
{
    const QByteArray time = "1700000000 +0000\n";
    return "commit refs/heads/main\nauthor Ann <ann@example.com> " + time +
           "committer Ann <ann@example.com> " + time + "data 5\ntree\n" +
           inlineFile("100644", "docs/read me.txt", "hello\nworld\n") +
           inlineFile("100755", "run.sh", "#!/bin/sh\necho hi\n") +
           inlineFile("120000", "link", "docs/read me.txt") +
           "M 160000 0123456789abcdef0123456789abcdef01234567 sub\n\n";
}

class TreeViewTest : public ModelFixture {
protected:
    static QTreeWidgetItem* rowNamed(QTreeWidget* outline, const QString& title)
    {
        const QList<QTreeWidgetItem*> found =
            outline->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

} // namespace

TEST_F(TreeViewTest, opensFoldersAndShowsTheSelectedFilesText)
{
    folders.makeRepositoryFromFastImport(treeStream());
    const auto repository = makeRecord("repo");
    VLTreeViewController tree;
    tree.setRepository(repository);
    tree.setArguments({.revision = QStringLiteral("main"), .filePath = QString()});
    tree.view()->resize(1000, 600);
    tree.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.view()));
    tree.update();
    QTreeWidget* outline = tree.treeViewController().outlineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowNamed(outline, "run.sh") != nullptr; }));
    EXPECT_EQ(tree.commitHash(), QString::fromLatin1(folders.git({"rev-parse", "main"}, "repo").trimmed()));
    EXPECT_EQ(tree.messageText(), "No file selected");

    QTreeWidgetItem* docs = rowNamed(outline, "docs");
    ASSERT_TRUE(docs);
    outline->expandItem(docs);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowNamed(outline, "read me.txt") != nullptr; }));

    const struct {
        const char* row;
        QStringList lines;
        QString message;
    } cases[] = {
        {"read me.txt", {"hello", "world"}, ""},
        {"run.sh", {"#!/bin/sh", "echo hi"}, ""},
        {"link", {"docs/read me.txt"}, ""},
        {"docs", {}, "“docs” is a folder."},
        {"sub (@0123456)", {}, "“sub” is a submodule at 0123456."},
    };
    VLFileViewController& file = tree.fileViewController();
    for (const auto& [row, lines, message] : cases) {
        SCOPED_TRACE(row);
        QTreeWidgetItem* item = rowNamed(outline, QString::fromUtf8(row));
        ASSERT_TRUE(item);
        outline->setCurrentItem(item);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !file.isLoading(); }));
        EXPECT_EQ(tree.messageText(), message);
        if (message.isEmpty()) {
            EXPECT_EQ(file.textView()->blobText().lines(), lines);
        }
    }
}

TEST_F(TreeViewTest, aRevisionThatNamesNoCommitSaysSo)
{
    folders.makeRepositoryFromFastImport(treeStream());
    const auto repository = makeRecord("repo");
    VLTreeViewController tree;
    tree.setRepository(repository);
    tree.setArguments({.revision = QStringLiteral("no-such-branch"), .filePath = QString()});
    tree.view()->show();
    tree.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return tree.messageText().startsWith("The tree could not be loaded: ");
    })) << qPrintable(tree.messageText());
    EXPECT_EQ(tree.treeViewController().outlineView()->topLevelItemCount(), 0);
}
