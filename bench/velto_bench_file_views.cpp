// Figures of the file views' widgets: a 20 MB text file at a revision from setting it to the first
// painted text (its first 100,000 lines, then all of it after Show Anyway), and a tree folder of
// 10,000 entries from opening it to every row listed and painted. Made by `git fast-import`. Prints figures
// only.
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLBlameTextView.h"
#include "VLBlobViewController.h"
#include "VLFileViewController.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLTreeViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

namespace {

// Writes one file entry of a fast-import commit. The length is counted in bytes and leaves out the
// newline added after the contents, which only separates this entry from the next.
QByteArray inlineFile(const QByteArray& path, const QByteArray& contents)
{
    return "M 100644 inline " + path + "\ndata " + QByteArray::number(contents.size()) + '\n' + contents +
           '\n';
}

// One commit: a 20 MB text file of 80-column lines and a folder of 10,000 small files.
QByteArray makeStream()
{
    QByteArray big;
    big.reserve(20 * 1024 * 1024 + 100);
    // Each line is 8 digits, a space, 70 letters and a newline, 80 bytes in all, so the loop ends
    // at exactly 262,144 lines. That is well above the 100,000 shown at first, which leaves Show
    // Anyway real work to do.
    for (int line = 0; big.size() < 20 * 1024 * 1024; ++line)
        big += QByteArray::number(line).rightJustified(8, '0') + ' ' + QByteArray(70, 'x') + '\n';
    QByteArray stream =
        "commit refs/heads/main\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata 5\nfiles\n" +
        inlineFile("big.txt", big);
    // Each small file holds its own number, so the folder has 10,000 different blobs.
    for (int index = 0; index < 10000; ++index)
        stream +=
            inlineFile("many/file" + QByteArray::number(index) + ".txt", QByteArray::number(index) + '\n');
    return stream + '\n';
}

// Gets the record for the folder from the main context and saves that context before any
// controller uses the record.
std::shared_ptr<VLGitRepository> recordFor(const QString& path)
{
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    ErrorPtr error;
    context.save(&error);
    return repository;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    TemporaryRepository temp;
    const QString path = temp.makeRepositoryFromFastImport(makeStream());
    const auto repository = recordFor(path);
    // The full hash, without git's trailing newline, is the revision both views are given.
    const QString head = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    QElapsedTimer timer;

    {
        // The block ends this view's life before the tree is measured, so the large text isn't
        // held during the second part.
        VLBlobViewController blob;
        blob.setRepository(repository);
        // Sized and shown before the clock starts, which keeps creating the window out of the
        // figure.
        blob.view()->resize(1200, 800);
        blob.view()->show();
        VLFileViewController& file = blob.fileViewController();
        timer.start();
        blob.setArguments({.revision = head, .filePath = QStringLiteral("big.txt"), .showsBlame = false});
        blob.update();
        // Loading finishes through the main queue, so the queue has to be pumped here; a plain
        // wait would block the delivery it waits for.
        pumpMainQueueUntil([&] { return !file.isLoading(); }, 60000);
        // repaint() paints before it returns, so the printed time includes the painting; update()
        // would only schedule it.
        file.textView()->viewport()->repaint();
        std::printf("20 MB file, first %lld lines painted: %.3f s\n",
                    qlonglong(file.textView()->blobText().lineCount()), timer.nsecsElapsed() / 1e9);
        timer.restart();
        // The queue isn't pumped between the click and the repaint: the figure covers only what
        // the click does directly, and the line count printed next shows whether the whole text is
        // in.
        file.showAnywayButton()->click();
        file.textView()->viewport()->repaint();
        std::printf("  after Show Anyway, all %lld lines painted: %.3f s\n",
                    qlonglong(file.textView()->blobText().lineCount()), timer.nsecsElapsed() / 1e9);
    }
    {
        VLTreeViewController tree;
        tree.setRepository(repository);
        tree.view()->resize(1200, 800);
        tree.view()->show();
        QTreeWidget* outline = tree.treeViewController().outlineView();
        timer.start();
        tree.setArguments({.revision = head, .filePath = QString()});
        tree.update();
        // The root holds two entries, big.txt and the folder many, so two items mean the top level
        // is complete.
        pumpMainQueueUntil([&] { return outline->topLevelItemCount() == 2; }, 60000);
        // The second row, as big.txt comes before many.
        QTreeWidgetItem* many = outline->topLevelItem(1);
        // Read before the restart below, which would lose it.
        const double topLevel = timer.nsecsElapsed() / 1e9;
        timer.restart();
        outline->expandItem(many);
        // Expanding only starts the listing; the wait is for the full number of children, so a
        // partly filled folder doesn't end the measurement.
        pumpMainQueueUntil([&] { return many->childCount() == 10000; }, 60000);
        outline->viewport()->repaint();
        std::printf("tree: top level %.3f s; a folder of %d entries listed and painted %.3f s\n", topLevel,
                    many->childCount(), timer.nsecsElapsed() / 1e9);
    }
    return 0;
}
