// Text diffs: a 10,000-line patch (captured once from git) parsed, made into rows and every row
// measured at one width; the word diff of two 5,000-character lines; and paint times while
// scrolling the diff; staging one line of such a diff beside git's own apply. Prints figures;
// asserts nothing.
#include "GitArguments.h"
#include "GitRunner.h"
#include "StringDiff.h"
#include "TemporaryRepository.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffViewStyles.h"
#include "VLFileDiffItem.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "ZODivDiffCommands.h"
#include "ZODivDiffParser.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivWorkingTreeManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

// Runs four measurements in a row on one temporary repository. The patch text captured up front
// feeds both the parsing rounds and the scrolling part, while the staging part at the end commits
// the old text again and leaves the new one unstaged. A git command, parse or patch that fails
// where it is checked ends the run with exit code 1.
int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin while it is constructed. An
    // empty value counts as unset, so the bench runs without a display unless the caller names a
    // platform.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    // The bench times git and the views on one thread, as a figure of each step alone.
    const GitRunner::MainThreadPermission permission;

    TemporaryRepository folder;
    const QString path = folder.makeRepository();
    QByteArray before;
    QByteArray after;
    for (int i = 0; i < 10000; ++i) {
        before += "    value_" + QByteArray::number(i) + " = compute(" + QByteArray::number(i) + ");\n";
        after += "    value_" + QByteArray::number(i) + " = compute(" +
                 QByteArray::number(i * (i % 3 ? 1 : 7)) + ");\n";
    }
    folder.writeFile("repo/big.c", before);
    folder.commitAll("repo", "before");
    folder.writeFile("repo/big.c", after);
    folder.commitAll("repo", "after");

    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    ErrorPtr error;
    // Read once, outside the timed rounds, so that the cost of running git stays out of the parse
    // figure.
    const auto output = ZODivRepositoryCommand::outputOfRun(
        repository,
        GitArguments{"-c", "core.quotePath=true", "diff-tree", "-r", "--raw", "-z", "-p", "--no-color",
                     "--src-prefix=a/", "--dst-prefix=b/", "HEAD~1", "HEAD"},
        ZODivRepositoryCommand::Scope::GitDirectory, &error);
    if (!output)
        return 1;

    constexpr int rounds = 10;
    constexpr qreal width = 900;
    std::vector<double> milliseconds;
    qsizetype lines = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Each round parses afresh, and the diff, its rows and their heights all belong to that
        // round, so nothing built here carries over to the next.
        const auto diffs = ZODivDiffParser::diffsFromOutput(*output, true, &error);
        const ZODivDiff& diff = diffs->first();
        // The rows go in display order: the diff's header, then a header row and a content row for
        // each chunk.
        QList<VLFileDiffItem> items{VLFileDiffItem::diffHeaderItemWithDiff(diff)};
        for (qsizetype index = 0; index < diff.chunks().size(); ++index) {
            items.append(VLFileDiffItem::diffChunkHeaderItemWithDiff(diff, index));
            items.append(VLFileDiffItem::diffChunkItemWithDiff(diff, index));
        }
        qreal height = VLDiffHeaderCellView::sizeWithDiff(diff, width).height();
        for (const VLFileDiffItem& item : items) {
            // Only content rows are asked for their chunk and measured; chunk header rows add
            // nothing to the height.
            if (item.type() == VLDiffItemType::ChunkContent)
                height += VLDiffChunkContentCellView::heightWithDiffChunk(*item.diffChunk(), width);
        }
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Counted after the time is taken. The reset keeps the printed number that of one round
        // instead of the sum of ten.
        lines = 0;
        for (const ZODivDiffChunk& chunk : diff.chunks())
            lines += chunk.lines().size();
    }
    // Sorting lets the median and the best be read by position: index 5 of the ten values, and the
    // first.
    std::sort(milliseconds.begin(), milliseconds.end());
    // The figures depend on the diff font: its flag is shown, as the measuring does not read it.
    const QFont& diffFont = VLViewStyles::repository().diff().defaultFont;
    std::printf("diff font: %s %.1f pt (fixed-pitch flag %s)\n", qPrintable(QFontInfo(diffFont).family()),
                diffFont.pointSizeF(), QFontInfo(diffFont).fixedPitch() ? "set" : "unset");
    std::printf("parse + rows + heights of %lld diff lines (%lld bytes): median %.2f ms, best %.2f ms\n",
                qlonglong(lines), qlonglong(output->size()), milliseconds[rounds / 2], milliseconds.front());

    QString oldLine;
    QString newLine;
    // Every 50th word differs: word0 becomes word1 and word50 becomes word51. The replacements are
    // as long as the originals, so both lines pass 5,000 characters at the same step and the cuts
    // below leave them equal in length.
    for (int i = 0; oldLine.size() < 5000; ++i) {
        oldLine += QStringLiteral("word%1 ").arg(i);
        newLine += QStringLiteral("word%1 ").arg(i % 50 == 0 ? i + 1 : i);
    }
    oldLine.truncate(5000);
    newLine.truncate(5000);
    std::vector<double> wordDiff;
    for (int round = 0; round < 20; ++round) {
        QElapsedTimer timer;
        timer.start();
        const StringDiff stringDiff = StringDiff::stringDiffWithCurrentString(newLine, oldLine);
        wordDiff.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The two lines do differ, so a result without elements counts as a failure; the check
        // stands after the clock has been read.
        if (stringDiff.orderedElements().isEmpty())
            return 1;
    }
    std::sort(wordDiff.begin(), wordDiff.end());
    std::printf("word diff of two 5,000-character lines: median %.2f ms\n", wordDiff[wordDiff.size() / 2]);

    // Scrolling: the chunk cells of the diff in a scroll area, one frame per step.
    const auto diffs = ZODivDiffParser::diffsFromOutput(*output, true, &error);
    QScrollArea area;
    // Created without a parent because setWidget() below hands it to the scroll area. The layout
    // and the cells end up owned by it too, so nothing here needs a delete.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    for (const ZODivDiffChunk& chunk : diffs->first().chunks()) {
        auto* cell = new VLDiffChunkContentCellView;
        cell->setDiffChunk(chunk);
        cell->reloadView();
        // The height is computed for the same width the area is sized for below; a different width
        // could wrap the lines differently and cut the cell short or leave a gap.
        cell->setFixedHeight(int(VLDiffChunkContentCellView::heightWithDiffChunk(chunk, width)));
        layout->addWidget(cell);
    }
    area.setWidget(content);
    area.setWidgetResizable(true);
    // The extra 20 pixels leave room for the vertical scroll bar beside the 900 of content.
    area.resize(int(width) + 20, 800);
    area.show();
    // Lets the pending show, layout and first paint events run, so that the viewport has its final
    // size before the pixmap is made from it and the first timed frame doesn't pay for the set-up.
    QApplication::processEvents();
    std::vector<double> frames;
    QPixmap frame(area.viewport()->size());
    for (int step = 0; step < 300; ++step) {
        // Moves 400 pixels a step, half the height of the area, before the clock starts. A value
        // past the end is held at the scroll bar's maximum, so late steps may paint the bottom
        // again.
        area.verticalScrollBar()->setValue(step * 400);
        QElapsedTimer timer;
        timer.start();
        // render() paints at once into the pixmap, whereas update() would only queue a paint for
        // the event loop and leave nothing to time.
        area.viewport()->render(&frame);
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    // With 300 frames the index is 285, so 14 frames come after the printed one in order.
    std::printf("scrolling frames: p95 %.2f ms, maximum %.2f ms\n", frames[frames.size() * 95 / 100],
                frames.back());

    // Staging one line of a 10,000-line unstaged diff: the diff read (git diff and our parse), the
    // lines patch built, and git's `apply --cached` of that patch.
    folder.writeFile("repo/big.c", before);
    folder.commitAll("repo", "before again");
    // Left uncommitted, so the working tree differs from both the index and HEAD by the same edits
    // as before.
    folder.writeFile("repo/big.c", after);
    std::vector<double> loads;
    std::vector<double> builds;
    std::vector<double> applies;
    qsizetype diffLines = 0;
    for (int round = 0; round < rounds; ++round) {
        // Puts the index back to HEAD, undoing the line staged by the previous round; otherwise
        // each round would read a slightly different diff. It runs before the clock starts.
        folder.git({"reset", "-q"}, "repo");
        QElapsedTimer timer;
        timer.start();
        const auto unstaged =
            ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(repository, {"big.c"}, {}, &error);
        if (!unstaged || unstaged->isEmpty())
            return 1;
        loads.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The clock restarts between the steps, so loads, builds and applies don't overlap and can
        // be added up below.
        timer.restart();
        const ZODivDiffChunk& chunk = unstaged->first().chunks().first();
        qsizetype added = 0;
        // Finds the first added line: three context lines and the removed value_3 come first, so
        // the index is 4.
        while (added < chunk.lines().size() && !chunk.lines()[added].isAddedLine())
            ++added;
        const QByteArray patch = unstaged->first().indexPatchForChunkAtIndex(0, {added});
        builds.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository)
                 .applyPatch(patch, 1, &error))
            return 1;
        applies.push_back(double(timer.nsecsElapsed()) / 1e6);
        diffLines = 0;
        for (const ZODivDiffChunk& each : unstaged->first().chunks())
            diffLines += each.lines().size();
    }
    // Sorts the three lists in place, through pointers, so that index rounds / 2 is the median of
    // each.
    for (auto* figures : {&loads, &builds, &applies})
        std::sort(figures->begin(), figures->end());
    // The figure for the whole command is the sum of the three medians, not the median of the
    // rounds' own sums.
    std::printf("stage one line of a %lld-line diff (medians): lines patch %.2f ms, diff read and parsed "
                "%.2f ms, the whole command %.2f ms, of which git apply --cached alone %.2f ms\n",
                qlonglong(diffLines), builds[rounds / 2], loads[rounds / 2],
                loads[rounds / 2] + builds[rounds / 2] + applies[rounds / 2], applies[rounds / 2]);
    return 0;
}
