/*
 * Runs the move operation on real files in temporary folders and checks what ends up on either
 * side. The first test goes through combinations of options and delegate where two destination
 * names are already taken; the second makes a move fail midway and checks that the replaced folder
 * is restored and the remaining item still moves. Both count the destination's entries to catch
 * leftovers.
 */
#include "TemporaryRepository.h"
#include "VLAppErrors.h"
#include "VLMoveFilesOperation.h"
#include "VLMoveFilesOperationDelegate.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class Delegate : public VLMoveFilesOperationDelegate {
public:
    // Allows b.txt and refuses the rest, and records each name asked about, so a test can check
    // both the answer's effect and which conflicts raised a question.
    bool moveFilesOperationShouldReplaceFileAtURL(const QUrl&, const QUrl& destinationURL) override
    {
        asked.append(destinationURL.fileName());
        return destinationURL.fileName() == QLatin1String("b.txt");
    }
    QStringList asked;
};

} // namespace

TEST(VLMoveFilesOperation, movesEveryItemAndReplacesOnlyWhatItsOptionsOrDelegateAllow)
{
    struct Case {
        unsigned options;
        bool hasDelegate;
        QByteArray a, b; // a.txt and b.txt at the destination afterwards
        int refused;
    };
    // Option 1 replaces and option 2 refuses; 3 sets both and behaves like 2. Of the four items
    // moved, a.txt and b.txt clash with existing files, so 2 refused means both and 1 means a.txt
    // alone, which the delegate turns down.
    const Case cases[] = {
        {0, false, "old a", "old b", 2}, {1, false, "new a", "new b", 0},
        {2, false, "old a", "old b", 2}, {3, false, "old a", "old b", 2}, // never replacing wins
        {0, true, "old a", "new b", 1},
    };
    for (const Case& c : cases) {
        // Fresh folders for each case, since the previous one has already moved files.
        TemporaryRepository folders;
        // The content ends in the name's first character: "new a", "new b", "new ." and "new f".
        for (const char* name : {"a.txt", "b.txt", ".hidden", "folder/inner.txt"})
            folders.writeFile(QStringLiteral("from/") + QLatin1String(name), QByteArray("new ") + name[0]);
        folders.writeFile(QStringLiteral("to/a.txt"), "old a");
        folders.writeFile(QStringLiteral("to/b.txt"), "old b");
        const auto delegate = std::make_shared<Delegate>();
        const auto operation = std::make_shared<VLMoveFilesOperation>();
        operation->setSourceURL(QUrl::fromLocalFile(folders.path("from")));
        operation->setDestinationURL(QUrl::fromLocalFile(folders.path("to")));
        operation->setOptions(c.options);
        if (c.hasDelegate) {
            operation->setDelegate(delegate);
        }
        operation->start();
        // Checked right after start(), so the test relies on the operation finishing within that
        // call.
        ASSERT_TRUE(operation->isFinished());

        EXPECT_EQ(contents(folders.path("to/a.txt")), c.a) << c.options;
        EXPECT_EQ(contents(folders.path("to/b.txt")), c.b) << c.options;
        EXPECT_EQ(contents(folders.path("to/.hidden")), "new .") << "every item moves, hidden ones too";
        EXPECT_EQ(contents(folders.path("to/folder/inner.txt")), "new f");
        EXPECT_EQ(operation->refusedFileURLs().size(), c.refused) << c.options;
        // The four are a.txt, b.txt, .hidden and folder. Hidden entries are counted so that a
        // leftover with a dot name would show.
        EXPECT_EQ(
            QDir(folders.path("to")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            4)
            << "nothing set aside is left behind";
        if (c.refused > 0) {
            // Stops the test here if there is no error, because the next checks dereference it.
            ASSERT_TRUE(operation->error()) << c.options;
            EXPECT_EQ(operation->error()->code(),
                      int(VLApplicationErrorCode::VLApplicationExportFileExistsError));
            // With several refusals the error carries the last one, while refusedFileURLs() lists
            // them all.
            EXPECT_EQ(operation->error()->userInfo().value(QStringLiteral("fileURL")).toUrl(),
                      operation->refusedFileURLs().last());
            // a.txt is refused in every case that gets here, the one with the delegate included.
            EXPECT_TRUE(QFile::exists(folders.path("from/a.txt"))) << "a refused item stays where it was";
        } else {
            EXPECT_FALSE(operation->error()) << c.options;
            EXPECT_TRUE(
                QDir(folders.path("from")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
        if (c.hasDelegate) {
            // The items without a counterpart raise no question, so .hidden and folder are absent.
            // The comparison also fixes the order of asking.
            EXPECT_EQ(delegate->asked, (QStringList{"a.txt", "b.txt"}));
        }
    }
}

// Both sides have an item called folder, so the delegate is asked about it and uses that moment to
// delete the source. other.txt has no counterpart and moves without a question.
TEST(VLMoveFilesOperation, aFailedMovePutsTheReplacedItemBackAndIsNamed)
{
    TemporaryRepository folders;
    folders.writeFile(QStringLiteral("from/folder/inner.txt"), "new");
    folders.writeFile(QStringLiteral("from/other.txt"), "other");
    folders.writeFile(QStringLiteral("to/folder/old.txt"), "old");
    // The item vanishes after the operation listed it: its move fails.
    class Vanishing : public VLMoveFilesOperationDelegate {
    public:
        explicit Vanishing(QString path)
            : m_path(std::move(path))
        {
        }
        bool moveFilesOperationShouldReplaceFileAtURL(const QUrl&, const QUrl&) override
        {
            // The result of the removal doubles as the permission to replace: true once the source
            // is gone, which sends the operation on to a move that cannot succeed.
            return QDir(m_path).removeRecursively();
        }

    private:
        QString m_path;
    };
    const auto delegate = std::make_shared<Vanishing>(folders.path("from/folder"));
    const auto operation = std::make_shared<VLMoveFilesOperation>();
    operation->setSourceURL(QUrl::fromLocalFile(folders.path("from")));
    operation->setDestinationURL(QUrl::fromLocalFile(folders.path("to")));
    operation->setDelegate(delegate);
    operation->start();

    ASSERT_TRUE(operation->error());
    // A failed move is reported with a different code from a refused one, and is listed in
    // failedFileURLs().
    EXPECT_EQ(operation->error()->code(), int(VLApplicationErrorCode::VLApplicationGenericError));
    EXPECT_EQ(operation->failedFileURLs(), QList<QUrl>{QUrl::fromLocalFile(folders.path("from/folder"))});
    EXPECT_EQ(contents(folders.path("to/folder/old.txt")), "old") << "the replaced folder is back";
    EXPECT_EQ(contents(folders.path("to/other.txt")), "other") << "the walk goes on";
    // The two are folder and other.txt, so no set-aside copy of the old folder remains.
    EXPECT_EQ(
        QDir(folders.path("to")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}
