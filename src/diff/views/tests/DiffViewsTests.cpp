/*
 * Drives the diff views as a user would and checks what they show, measure, select and copy. The
 * tests come in layers: the line breaker and single views are fed chunks built from raw diff
 * lines, two fixtures then wrap a selectable cell and a controller over a real git repository, and
 * the context-lines menu comes last. A view is given its chunk first and reloaded next, and its
 * line ranges, rectangles and tints are read only after that. Expected texts that depend on which
 * glyphs the diff font holds are worked out from the same font. The user defaults and the
 * application palette are shared by the whole process, so a test that depends on a setting stores
 * it first, and the one that changes the palette puts it back.
 */
#include "DiffChunkFixture.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PaintedTextRecorder.h"
#include "UserDefaults.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffContextLinesMenuController.h"
#include "VLDiffEmptyCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffHistogramView.h"
#include "VLDiffLineBreaker.h"
#include "VLDiffStatsChangedLinesLabel.h"
#include "VLDiffViewStyles.h"
#include "VLFileDiffItemController.h"
#include "VLFileDiffViewController.h"
#include "VLGitRepository.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "ZODivDiffChunk.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}

} // namespace

TEST(VLDiffChunkContentView, bordersOpenAndCloseEveryBlockOfChangedLines)
{
    struct Case {
        QList<QByteArray> lines;
        QByteArray top;    // per line: 1 when it draws a top border
        QByteArray bottom; // per line: 1 when it draws a bottom border
    };
    const Case cases[] = {
        // Context lines answer too, though they are never filled.
        {{" a", "-b", "-c", "+d", " e"}, "01011", "00010"},
        {{"+a", " b"}, "01", "10"},
        {{" a", "-b"}, "01", "01"},
        {{" a", "+b", "\\ No newline at end of file"}, "010", "010"},
        {{" a", " b"}, "00", "10"},
    };
    // A fresh view for each case keeps one chunk's state out of the next. The answers are gathered
    // into one string per side, so a failure shows the whole pattern beside the lines it came
    // from.
    for (const Case& c : cases) {
        VLDiffChunkContentView view;
        view.setDiffChunk(diffChunkWithLines(c.lines));
        view.reloadView();
        QByteArray top;
        QByteArray bottom;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            top += view.lineAtIndexNeedsToDrawTopBorder(i) ? '1' : '0';
            bottom += view.lineAtIndexNeedsToDrawBottomBorder(i) ? '1' : '0';
        }
        EXPECT_EQ(top, c.top) << c.lines.join('|').constData();
        EXPECT_EQ(bottom, c.bottom) << c.lines.join('|').constData();
    }
}

// A break inside a line shows as its picture where the diff font draws one, else as an escape
// (no Debian font draws the pictures of CR and U+2028).
TEST(VLDiffChunkContentView, linesComeFromTheChunkWhateverBreaksTheyHoldAndTintsCoverChangedWords)
{
    // The expectation asks the diff font for the same glyphs the view needs, so the test holds
    // both on machines that have the pictures and on those that fall back to escapes.
    const QFontMetricsF metrics(VLViewStyles::repository().diff().defaultFont);
    const QString cr = metrics.inFont(QChar(0x240D)) ? QString(QChar(0x240D)) : QStringLiteral("\\r");
    const QString separator = metrics.inFont(QChar(0x2424)) ? QString(QChar(0x2424)) : QStringLiteral("\\u2028");
    VLDiffChunkContentView view;
    view.resize(600, 100);
    view.setDiffChunk(
        diffChunkWithLines({" cr\rinside", QByteArray("-u\xe2\x80\xa8 x = 1"), "+u\xe2\x80\xa8 y = 1"}));
    view.reloadView();
    ASSERT_EQ(view.numberOfLines(), 3);
    EXPECT_EQ(view.content(), QStringList({"cr" + cr + "inside", "u" + separator + " x = 1", "u" + separator + " y = 1"})
                                  .join('\n'));
    // The first line shows "cr", the mark and "inside", which is 8 characters plus the mark, and
    // one more for the line feed that joins the lines. With the two-character escape for CR the
    // second line starts at 11. Its length is "u", the separator's mark and the six characters of
    // " x = 1", so 13 with a six-character escape.
    EXPECT_EQ(view.characterRangeForLineAtIndex(1),
              (QPair<qsizetype, qsizetype>{8 + cr.size() + 1, 7 + separator.size()}));
    // "x" and "y" after "u", the separator and a space.
    ASSERT_EQ(view.tintsForLineAtIndex(1).size(), 1);
    EXPECT_EQ(view.tintsForLineAtIndex(1)[0].start, 2 + separator.size());
    EXPECT_EQ(view.tintsForLineAtIndex(1)[0].length, 1);
    EXPECT_EQ(view.tintsForLineAtIndex(2)[0].length, 1);
    EXPECT_TRUE(view.tintsForLineAtIndex(0).isEmpty());
    // Lines stack without a gap or an overlap, so the bottom of one is exactly the top of the
    // next.
    const QRectF second = view.drawingRectForLineAtIndex(1);
    EXPECT_EQ(second.top(), view.drawingRectForLineAtIndex(0).bottom());
}

// A pair too long to compare word by word still shows where it changed: the span between what both
// lines begin and end with is tinted, and a line past the shown limit that changed only after it is
// shown from shortly before the change. Its removed and added versions read the same.
TEST(VLDiffChunkContentView, aLongLineShowsAndTintsWhereItChanged)
{
    struct Case {
        qsizetype length;
        qsizetype at;
        QString before; // the note the shown lines begin with
    };
    // The first pair is short enough to be shown from its start. In the second the change lies at
    // 50000 and the note counts 49900 characters left out, so 100 unchanged characters stay in
    // front of the change.
    for (const Case& c : {Case{2000, 1000, QString()}, Case{100000, 50000, "(49900 characters before) …"}}) {
        SCOPED_TRACE(c.length);
        const QByteArray old(c.length, 'a');
        // The seven letters replace seven others, so both lines stay equally long. None of them is
        // a lower-case "a", so the common beginning and the common end stop exactly at the word
        // and the tint must cover seven characters on both sides.
        const QByteArray changed = old.left(c.at) + "CHANGED" + old.mid(c.at + 7);
        VLDiffChunkContentView view;
        view.resize(600, 100);
        view.setDiffChunk(diffChunkWithLines({"-" + old, "+" + changed}));
        view.reloadView();
        for (const qsizetype line : {0, 1}) {
            const QString text = view.content().mid(view.characterRangeForLineAtIndex(line).first,
                                                    view.characterRangeForLineAtIndex(line).second);
            EXPECT_TRUE(text.startsWith(c.before.isEmpty() ? "aaa" : c.before)) << line;
            // Tint offsets count from the start of the shown line, with the note of a cut line
            // included, which is why they index the text taken from the content directly.
            const QList<QTextLayout::FormatRange> tints = view.tintsForLineAtIndex(line);
            ASSERT_EQ(tints.size(), 1) << line;
            EXPECT_EQ(text.mid(tints[0].start, tints[0].length), line == 0 ? "aaaaaaa" : "CHANGED");
        }
        // Measured as drawn.
        EXPECT_EQ(view.heightForWidth(600), int(std::ceil(view.drawingRectForLineAtIndex(1).bottom())));
    }
}

// A line whose only change is its CRLF or LF ending shows the CR; a chunk that keeps its endings
// shows none, whichever they are.
TEST(VLDiffChunkContentView, aCRLFEndingShowsWhereTheChunkChangesEndings)
{
    const QFontMetricsF metrics(VLViewStyles::repository().diff().defaultFont);
    const QString cr = metrics.inFont(QChar(0x240D)) ? QString(QChar(0x240D)) : QStringLiteral("\\r");
    // The choice is made for the whole chunk: in the first case the unchanged "gamma" shows its CR
    // too, because other lines of the chunk change their endings. The last case adds a byte order
    // mark, which shows as an escape. Its bytes are written in octal because such an escape ends
    // after three digits, while a hexadecimal one would take in the "f" of "first".
    const struct {
        QList<QByteArray> lines;
        QStringList shown;
    } cases[] = {
        {{"-alpha\r", "-beta", "+alpha", "+beta\r", " gamma\r"},
         {"alpha" + cr, "beta", "alpha", "beta" + cr, "gamma" + cr}},
        {{" same\r", "-old\r", "+new\r"}, {"same", "old", "new"}},
        {{" same", "-old", "+new"}, {"same", "old", "new"}},
        {{"-first", "+\357\273\277first", " second"}, {"first", "\\uFEFFfirst", "second"}},
    };
    for (const auto& c : cases) {
        VLDiffChunkContentView view;
        view.resize(600, 100);
        view.setDiffChunk(diffChunkWithLines(c.lines));
        view.reloadView();
        EXPECT_EQ(view.content(), c.shown.join('\n')) << c.lines.join('|').toStdString();
    }
}

TEST(VLDiffLineBreaker, showsABreakInsideALineAsItsPictureOrAsAnEscapeAndMovesRangesPastIt)
{
    // The first case holds a backslash and an "r" as ordinary characters, which must pass through
    // unchanged in both columns. The paragraph separator is shown as a pilcrow whether or not the
    // pictures can be drawn.
    const struct {
        QString content;
        QString withPictures;
        QString withoutPictures;
    } cases[] = {
        {"plain \\r text", "plain \\r text", "plain \\r text"},
        {"a\rb\r", "a\u240Db\u240D", "a\\rb\\r"},
        {"a\u0085b\u2028c", "a\u2424b\u2424c", "a\\u0085b\\u2028c"},
        {"a\u2029b", "a\u00B6b", "a\u00B6b"},
    };
    for (const auto& c : cases) {
        // The function passed in answers whether a picture can be drawn, so both outcomes are
        // covered without depending on an installed font.
        EXPECT_EQ(VLDiffLineBreaker::shownLine(c.content, [](char16_t) { return true; }).text, c.withPictures);
        EXPECT_EQ(VLDiffLineBreaker::shownLine(c.content, [](char16_t) { return false; }).text, c.withoutPictures);
    }
    // Offsets of the line's own text land on the same characters in the shown one, a CR on its
    // escape's backslash.
    const VLDiffLineBreaker::ShownLine shown =
        VLDiffLineBreaker::shownLine("ab\rcd\ref", [](char16_t) { return false; });
    // The line "ab\rcd\ref" is shown with each CR taking two places, so text after the first moves
    // by one and text after the second by two. Offset 3, the "c", lands on 4, offset 5, the second
    // CR, on the backslash at 6, and offset 7, the "f", on 9.
    QString characters;
    for (const qsizetype offset : {0, 2, 3, 5, 7})
        characters += shown.text.at(shown.shownOffset(offset));
    EXPECT_EQ(characters, "a\\c\\f");
}

// A line without a break is shown as it is: its text is shared, not copied character by
// character, so a diff of hundreds of thousands of lines is shown and measured without a copy.
TEST(VLDiffLineBreaker, aLineWithoutABreakIsShownSharingItsText)
{
    // The second text has letters beyond ASCII but no break, so a character merely being outside
    // ASCII must not cause a copy either.
    for (const QString& content : {QString(5000, u'x'), QString::fromUtf8("caf\u00E9 \u2014 na\u00EFve")}) {
        const VLDiffLineBreaker::ShownLine shown =
            VLDiffLineBreaker::shownLine(content, [](char16_t) { return true; });
        EXPECT_EQ(shown.text, content);
        EXPECT_TRUE(shown.text.isSharedWith(content)) << content.toStdString();
        // Without marks there is nothing to shift, so offsets in the shown text equal those in the
        // line's own text.
        EXPECT_TRUE(shown.marks.isEmpty());
    }
}

// Text is chosen by dragging and by double clicks, and copies with each whole line's own text: a
// line shown with a mark for its CR copies with the CR.
TEST(VLDiffChunkContentView, draggedAndDoubleClickedTextCopiesAsTheLinesHoldIt)
{
    VLDiffChunkContentView view;
    view.resize(600, 100);
    view.setDiffChunk(diffChunkWithLines({" cr\rinside", "-two words", "+three"}));
    view.reloadView();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QRectF first = view.drawingRectForLineAtIndex(0);
    const QRectF second = view.drawingRectForLineAtIndex(1);
    const QPoint start(int(first.left() + 1), int(first.center().y()));
    // The offset just past "two", counted in the whole content and not within the line.
    const qsizetype afterTwo = view.characterRangeForLineAtIndex(1).first + 3;
    QPoint end(int(second.left()), int(second.center().y()));
    // The end point moves right a pixel at a time until the view itself places it after "two", so
    // no glyph width is assumed. The bound on the width ends the search if the offset is never
    // reached.
    while (view.characterOffsetAtPoint(end) < afterTwo && end.x() < view.width())
        end.rx() += 1;
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    // A move within a drag has no button of its own but reports the left one as held. The event is
    // built by hand to say both, and sendEvent delivers it before the release that follows.
    QMouseEvent move(QEvent::MouseMove, end, view.mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, end);
    // The first line is selected whole and brings its real CR, not the mark drawn for it, while
    // the second is cut after its first word. The line feed between them joins the two lines.
    EXPECT_EQ(view.selectedText(), QStringLiteral("cr\rinside\ntwo"));
    QTest::keySequence(&view, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("cr\rinside\ntwo"));

    const QRectF third = view.drawingRectForLineAtIndex(2);
    // The line holds a single word, so any point on its text selects the same thing. Twelve pixels
    // in is past the line's left edge.
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(int(third.left() + 12), int(third.center().y())));
    EXPECT_EQ(view.selectedText(), QStringLiteral("three"));
    // Reloading drops the selection, so offsets into the earlier content are not carried over to
    // the new one.
    view.reloadView();
    EXPECT_TRUE(view.selectedText().isEmpty());
}

// Part of a line copies the line's own characters: a break shown as its picture or escape copies as
// the break, and the note of a cut line is not copied.
TEST(VLDiffChunkContentView, partOfALineCopiesItsOwnCharactersNotItsMarksOrNotes)
{
    VLDiffChunkContentView view;
    view.resize(600, 100);
    // The literal is split before "b" because "b" is a hexadecimal digit and would otherwise be
    // read as part of the escape in front of it. The second line is five characters over the 10000
    // that are shown, so it ends in a note.
    view.setDiffChunk(diffChunkWithLines({QByteArray(" a\xe2\x80\xa8"
                                                     "b"),
                                          "+" + QByteArray(10005, 'x')}));
    view.reloadView();
    struct Case {
        qsizetype line;
        qsizetype skipped; // shown characters left out at the line's start
        QString copied;
    };
    // In the second case the selection starts at 9998 and runs to the end of the shown line, over
    // the last two shown characters and the whole note. Only "xx" is copied: neither the note nor
    // the five characters it stands for come along.
    for (const Case& c : {Case{0, 1,
                               QString::fromUtf8("\xe2\x80\xa8"
                                                 "b")},
                          Case{1, 9998, "xx"}}) {
        const auto [start, length] = view.characterRangeForLineAtIndex(c.line);
        view.setSelectedTextRange(start + c.skipped, length - c.skipped);
        EXPECT_EQ(view.selectedText(), c.copied) << c.line;
    }
}

TEST(VLDiffHistogramView, drawsFiveBlocksOfAddedAgainstDeletedLinesBesideTheHeadersCount)
{
    VLDiffHistogramView view;
    EXPECT_EQ(view.sizeHint(), QSize(47, 10));
    EXPECT_EQ(view.drawingRectForBlockAtIndex(4), QRectF(37, 1, 8, 8));
    // Three of ten lines would fill 1.5 of the five blocks and seven would fill 3.5. The
    // expectations want the parts dropped: one block for the added lines, three for the deleted
    // and one left over.
    view.setLinesAdded(3);
    view.setLinesDeleted(7);
    QList<QColor> colors;
    for (int index = 0; index < 5; ++index)
        colors.append(view.colorForBlockAtIndex(index));
    EXPECT_EQ(colors[1], colors[2]);
    EXPECT_EQ(colors[2], colors[3]);
    EXPECT_NE(colors[0], colors[1]);
    EXPECT_NE(colors[3], colors[4]);
    // With no changed lines the first block takes the colour the last one had before, which shows
    // that the left-over block was the neutral one.
    view.setLinesAdded(0);
    view.setLinesDeleted(0);
    EXPECT_EQ(view.colorForBlockAtIndex(0), colors[4]);

    ZODivDiff::Data data;
    data.filePathBytes = data.oldFilePathBytes = "f";
    // One deleted and two added lines give the label its 3. Context lines are not counted.
    data.chunks = {diffChunkWithLines({" a", "-b", "+c", "+d"})};
    VLDiffHeaderCellView header;
    header.setDiff(ZODivDiff(data));
    EXPECT_EQ(header.changedLinesLabel()->text(), "3");
    EXPECT_FALSE(header.histogramView()->isHidden());
    // Without chunks there is nothing to compare, so the same header, given a new diff, hides its
    // histogram.
    data.chunks.clear();
    header.setDiff(ZODivDiff(data));
    EXPECT_TRUE(header.histogramView()->isHidden());
}

// A file named in a right-to-left script keeps its header's lines at the left, as any other name
// does; its name and the summary under it went to the header's far side.
TEST(VLDiffHeaderCellView, aRightToLeftNameAndItsSummaryStartAtTheLeftAsALatinOnesDo)
{
    // Where each painted line starts, by its text.
    const auto lineStarts = [](const QByteArray& path) {
        ZODivDiff::Data data;
        data.filePathBytes = data.oldFilePathBytes = path;
        data.chunks = {diffChunkWithLines({" a", "+b"})};
        VLDiffHeaderCellView header;
        header.setDiff(ZODivDiff(data));
        header.resize(600, 60);
        header.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&header));
        // The header is rendered into a recorder in place of a screen. Its texts and spans run in
        // parallel, one span for each text at the same index.
        PaintedTextRecorder painted(header.size());
        header.render(&painted);
        // Keyed by text, so a text painted twice keeps the start of its last painting.
        QMap<QString, qreal> starts;
        for (qsizetype index = 0; index < painted.texts().size(); ++index)
            starts.insert(painted.texts()[index], painted.textSpans()[index].first);
        return starts;
    };
    const QMap<QString, qreal> latin = lineStarts("latin.txt");
    const QMap<QString, qreal> hebrew = lineStarts("קובץ.txt");
    const QString summary = QStringLiteral("1 chunk, 1 insertion, 0 deletions");
    ASSERT_TRUE(latin.contains(summary) && latin.contains("latin.txt"))
        << latin.keys().join(" | ").toStdString();
    ASSERT_TRUE(hebrew.contains(summary)) << hebrew.keys().join(" | ").toStdString();
    EXPECT_NEAR(hebrew.value(summary), latin.value(summary), 1.0);
    // The Hebrew name is found by elimination and not by its spelling: what is neither the summary
    // nor the changed-lines count "1" must be the name. The value -1 stands for no such text.
    const qreal nameStart = [&] {
        for (auto it = hebrew.cbegin(); it != hebrew.cend(); ++it)
            if (it.key() != summary && it.key() != "1")
                return it.value();
        return -1.0;
    }();
    EXPECT_NEAR(nameStart, latin.value("latin.txt"), 1.0);
}

TEST(VLDiffLineBreaker, measuringByColumnsAgreesWithTheLayoutOfTheSameRule)
{
    const VLDiffViewStyles& styles = VLViewStyles::repository().diff();
    const QString ascii =
        QString(QByteArray(333, 'x').replace(7, 1, " ").replace(100, 100, QByteArray(100, 'm')));
    // The diff font, and a proportional one that must never be measured by counting.
    for (const QFont& font : {styles.defaultFont, QFontDatabase::systemFont(QFontDatabase::GeneralFont)}) {
        const VLDiffLineBreaker fontBreaker(font, styles.defaultParagraphStyle);
        // The widths run from a few characters a row to one row or nearly so. The fractional one
        // catches a count of columns that rounds differently from the layout.
        for (qreal width : {50.0, 123.4, 400.0, 2000.0}) {
            // The layout starts empty. The breaker's layout call in the expectation below fills it
            // with lines and returns their height, so the loop over the lines has to come after
            // it.
            QTextLayout layout(ascii);
            EXPECT_EQ(fontBreaker.heightOfText(ascii, width), fontBreaker.layout(layout, width))
                << font.family().toStdString() << " " << width;
            for (int line = 0; line < layout.lineCount(); ++line)
                EXPECT_LE(layout.lineAt(line).naturalTextWidth(), width + 0.01) << font.family().toStdString();
        }
    }
    const VLDiffLineBreaker breaker(styles.defaultFont, styles.defaultParagraphStyle);
    // Two wide Han characters stand before the ASCII text, so one fixed advance per character no
    // longer fits and the measuring has to agree with a real layout.
    const QString wide = QString::fromUtf8("\xe6\xbc\xa2\xe5\xad\x97 mixed text ") + ascii;
    QTextLayout layout(wide);
    EXPECT_EQ(breaker.heightOfText(wide, 200), breaker.layout(layout, 200));
    // An added line has no place in the old file, so its old number is given as 0. Of the 10005
    // characters 10000 are shown and the note counts the other 5.
    const ZODivDiffChunkLine longLine(ZODivDiffChunkLineType::Added, QByteArray(10005, 'a'), {0, 1});
    EXPECT_EQ(breaker.shownLine(longLine, false).text, QString(10000, 'a') + "… (5 more characters)");
}

// A line is measured without looking at its characters when the parser found it printable ASCII;
// every line measures as its shown text lays out, cut, marked or tabbed.
TEST(VLDiffLineBreaker, aLineMeasuresAsItsShownText)
{
    const VLDiffViewStyles& styles = VLViewStyles::repository().diff();
    const VLDiffLineBreaker breaker(styles.defaultFont, styles.defaultParagraphStyle);
    // The flag looks past a CR at the very end, so "ends in CR\r" counts as printable whether or
    // not that CR is shown, while a tab inside the line does not. The empty line counts as
    // printable and still needs a height.
    const struct {
        QByteArray raw;
        bool showsCarriageReturnEnding;
        bool isPrintableASCII;
    } cases[] = {
        {QByteArray(333, 'x').replace(7, 1, " "), false, true},
        {"", false, true},
        {"a\tb\tc", false, false},
        {"caf\xc3\xa9 " + QByteArray(300, 'y'), false, false},
        {"ends in CR\r", false, true},
        {"ends in CR\r", true, true},
        {QByteArray(10005, 'a'), false, true},
    };
    for (const auto& each : cases) {
        const ZODivDiffChunkLine line(ZODivDiffChunkLineType::Added, each.raw, {0, 1});
        EXPECT_EQ(line.isPrintableASCII(), each.isPrintableASCII) << each.raw.left(20).toStdString();
        // The line is turned into its shown text first, and that text's height is the reference. A
        // shortcut taken by the line's own measuring must give the same number at every width.
        const QString shown = breaker.shownLine(line, each.showsCarriageReturnEnding).text;
        for (const qreal width : {50.0, 123.4, 2000.0})
            EXPECT_EQ(breaker.heightOfLine(line, each.showsCarriageReturnEnding, width),
                      breaker.heightOfText(shown, width))
                << each.raw.left(20).toStdString() << " " << width;
    }
}

// Past the lines a chunk's measuring may lay out, a line that cannot be counted keeps an estimated
// height until it is shown: shown, it takes its laid-out height, the lines below move and the
// view tells its owner.
TEST(VLDiffChunkContentView, aLineMeasuredByAnEstimateTakesItsHeightOnceShown)
{
    const VLDiffViewStyles& styles = VLViewStyles::repository().diff();
    const VLDiffLineBreaker breaker(styles.defaultFont, styles.defaultParagraphStyle);
    constexpr int width = 400;
    // The inset is taken off both sides, as the heights worked out below must use the width that
    // the view leaves for text.
    const qreal textWidth = width - 2 * VLDiffLineBreaker::horizontalInset;
    // As many characters as the columns hold, a tab among them: laid out, the tab is wider.
    const int columns =
        int(textWidth / QFontMetricsF(styles.defaultFont).horizontalAdvance(QLatin1Char('0')));
    const QByteArray text = "\t" + QByteArray(columns - 1, 'x');
    QList<QByteArray> lines;
    // Ten lines more than the limit leave a tail of lines that is measured by the estimate alone.
    for (qsizetype i = 0; i < VLDiffChunkContentView::maximumNumberOfMeasuringLayouts + 10; ++i)
        lines.append("+" + text);
    const ZODivDiffChunkLine line(ZODivDiffChunkLineType::Added, text, {0, 1});
    const qreal laidOut = breaker.heightOfLine(line, false, textWidth);
    const qreal estimate = breaker.estimatedHeightOfLine(line, textWidth);
    // If both heights were equal the rest could not tell an estimated line from a laid-out one, so
    // the test stops here.
    ASSERT_NE(laidOut, estimate);

    VLDiffChunkContentView view;
    view.resize(width, 100);
    view.setDiffChunk(diffChunkWithLines(lines));
    view.reloadView();
    const qsizetype last = view.numberOfLines() - 1;
    EXPECT_EQ(view.drawingRectForLineAtIndex(0).height(), laidOut);
    EXPECT_EQ(view.drawingRectForLineAtIndex(last).height(), estimate);
    const int height = view.heightForWidth(width);
    // The view is made as tall as its content, so the lines near the end lie inside it and can be
    // painted.
    view.resize(width, height);
    // Connected after the first measuring and the resize, so it records what painting sets off and
    // nothing earlier.
    QSignalSpy told(&view, &VLDiffChunkContentView::heightDidChange);
    // A band inside the line alone, not the line above's last pixel.
    const QRect shown(0, int(std::ceil(view.drawingRectForLineAtIndex(last - 1).top())) + 1, width, 2);
    QPixmap pixmap(shown.size());
    // Only the band is painted, so just the last line but one counts as shown. It takes its
    // laid-out height, while the last line moves down and keeps its estimate.
    view.render(&pixmap, QPoint(), QRegion(shown));
    EXPECT_EQ(view.drawingRectForLineAtIndex(last - 1).height(), laidOut);
    EXPECT_EQ(view.drawingRectForLineAtIndex(last).top(), view.drawingRectForLineAtIndex(last - 1).bottom());
    EXPECT_EQ(view.drawingRectForLineAtIndex(last).height(), estimate) << "not shown yet";
    EXPECT_GT(view.heightForWidth(width), height);
    EXPECT_EQ(view.heightForWidth(width), int(std::ceil(view.drawingRectForLineAtIndex(last).bottom())));
    // The wait succeeds only for a signal that arrives while it runs, so the owner must be told
    // later from the event loop and not in the middle of painting.
    EXPECT_TRUE(told.wait(1000));
}

TEST(VLDiffChunkLineNumbersView, labelsFollowTheLineTypes)
{
    // Both files start at 10. The added first line uses up 10 on the new side only, so the context
    // after it reads 10 and 11. The deletion then takes old 11, the addition new 12, and the last
    // context line reads 12 and 13. Column 0 is the old file, column 1 the new one, and only
    // changed lines carry a sign.
    VLDiffChunkLineNumbersView gutter;
    gutter.setDiffChunk(diffChunkWithLines({"+first", " a", "-b", "+c", " d"}, 10));
    gutter.reloadView();
    QStringList labels;
    for (qsizetype line = 0; line < 5; ++line)
        labels << gutter.lineNumberLabelForLineAtIndex(line, 0) + "|" +
                      gutter.lineNumberLabelForLineAtIndex(line, 1);
    EXPECT_EQ(labels, (QStringList{"|+10", "10|11", "-11|", "|+12", "12|13"}));
}

class DiffCellSelectionTest : public ::testing::Test, public VLDiffChunkContentCellViewDelegate {
protected:
    void SetUp() override
    {
        cell.setDelegate(this);
        cell.setDiffChunk(diffChunkWithLines({" a", "-b", "-c", "+d", "+e", "+f", " g"}));
        cell.setEditable(true);
        cell.reloadView();
        // Given its full height, the cell has all seven lines within reach of the mouse.
        cell.resize(500, cell.heightForWidth(500));
        cell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    }
    void diffChunkContentCellViewDidChangeLineSelection(VLDiffChunkContentCellView*,
                                                        const QSet<qsizetype>& selection) override
    {
        reported.append(selection);
    }
    // The point is in the gutter's own coordinates, so it must be sent to the gutter and not to
    // the cell.
    QPoint pointOfLine(qsizetype line)
    {
        VLDiffChunkLineNumbersView* gutter = cell.chunkView()->lineNumbersView();
        return gutter->drawingRectForLineAtIndex(line).center().toPoint();
    }
    QWidget* gutter() { return cell.chunkView()->lineNumbersView(); }

    VLDiffChunkContentCellView cell;
    QList<QSet<qsizetype>> reported;
};

TEST_F(DiffCellSelectionTest, clicksDragsAndShiftClicksSelectChangedLinesOnly)
{
    QTest::mouseClick(gutter(), Qt::LeftButton, {}, pointOfLine(1));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.last(), (QSet<qsizetype>{1}));

    QTest::mouseClick(gutter(), Qt::LeftButton, Qt::ShiftModifier, pointOfLine(4));
    EXPECT_EQ(reported.last(), (QSet<qsizetype>{1, 2, 3, 4}));

    // A press on a selected line deselects along the drag; moving back selects nothing again.
    QTest::mousePress(gutter(), Qt::LeftButton, {}, pointOfLine(2));
    QMouseEvent move(QEvent::MouseMove, pointOfLine(4), gutter()->mapToGlobal(pointOfLine(4)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(gutter(), &move);
    QMouseEvent back(QEvent::MouseMove, pointOfLine(3), gutter()->mapToGlobal(pointOfLine(3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(gutter(), &back);
    QTest::mouseRelease(gutter(), Qt::LeftButton, {}, pointOfLine(3));
    EXPECT_EQ(reported.last(), (QSet<qsizetype>{1}));

    // Context lines are not selectable; the release still reports the selection.
    QTest::mouseClick(gutter(), Qt::LeftButton, {}, pointOfLine(0));
    EXPECT_EQ(reported.last(), (QSet<qsizetype>{1}));
    EXPECT_EQ(cell.selectedLineIndexes(), (QSet<qsizetype>{1}));
}

TEST_F(DiffCellSelectionTest, theSelectionIsStillShownAfterTheStylesReload)
{
    QTest::mouseClick(gutter(), Qt::LeftButton, {}, pointOfLine(3));
    // The application's palette outlives the test: later tests draw with the one they found.
    const QPalette original = QApplication::palette();
    // The guard also runs when the test ends early. The palette goes back before the styles
    // reload, since they are rebuilt from the palette in force at that moment.
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(original);
        VLViewStyles::reloadViewStyles();
    });
    QPalette palette = original;
    palette.setColor(QPalette::Base, Qt::darkGray);
    QApplication::setPalette(palette);
    VLViewStyles::reloadViewStyles();
    // The gutter, the text and the cell are asked separately, so a reload that kept the selection
    // in just one of them would fail.
    EXPECT_EQ(cell.chunkView()->lineNumbersView()->lineSelection(), (QSet<qsizetype>{3}));
    EXPECT_EQ(cell.chunkView()->contentView()->selectedLines(), (QSet<qsizetype>{3}));
    EXPECT_EQ(cell.selectedLineIndexes(), (QSet<qsizetype>{3}));
}

// A chunk taller than the tallest widget, as 400,000 wrapped lines are, keeps its gutter beside its
// text as far as a widget reaches.
TEST(VLDiffChunkContentCellView, aChunkTallerThanAWidgetKeepsItsGutterAsTallAsItsText)
{
    QList<QByteArray> lines;
    for (int i = 0; i < 400000; ++i)
        lines.append("+line " + QByteArray::number(i) + ": the quick brown fox jumps over the lazy dog");
    VLDiffChunkContentCellView cell;
    cell.setDiffChunk(diffChunkWithLines(lines));
    cell.reloadView();
    // The narrow width makes the lines wrap. With 400,000 of them, each must be about 42 pixels
    // high for the chunk to pass the limit of 16777215 that Qt sets on a widget.
    cell.resize(250, 600);
    cell.show();
    QApplication::processEvents();
    ASSERT_GT(cell.chunkView()->heightForWidth(cell.chunkView()->width()), QWIDGETSIZE_MAX);
    VLDiffChunkLineNumbersView* gutter = cell.chunkView()->lineNumbersView();
    EXPECT_EQ(gutter->height(), cell.chunkView()->height());
    EXPECT_EQ(cell.chunkView()->contentView()->height(), cell.chunkView()->height());
    // Equal heights alone would also hold if both views had collapsed, so the gutter must come
    // close to the limit as well.
    EXPECT_GT(gutter->height(), 16000000);
}

TEST(VLDiffChunkContentCellView, aSubmodulePointerIsNeverLineSelectable)
{
    VLDiffChunkContentCellView cell;
    cell.setDiffChunk(
        ZODivDiffChunk("@@ -1 +1 @@\n-Subproject commit a\n+Subproject commit b\n", {{1, 1}, {1, 1}},
                       {ZODivDiffChunkLine(ZODivDiffChunkLineType::Deleted, "Subproject commit a", {1, 0}),
                        ZODivDiffChunkLine(ZODivDiffChunkLineType::Added, "Subproject commit b", {0, 1})},
                       true));
    // Editing is switched on just as in the selection fixture, where lines can then be chosen, so
    // it is the chunk itself that must keep the gutter from being selectable.
    cell.setEditable(true);
    cell.reloadView();
    EXPECT_FALSE(cell.chunkView()->lineNumbersView()->isSelectable());
}

// Builds a repository whose last commit holds an edit in three places, a rename and a binary file,
// and loads a controller while pumping the main queue until its table has rows.
class VLFileDiffViewControllerTest : public ModelFixture {
protected:
    std::shared_ptr<VLGitRepository> makeCommit()
    {
        auto record = makeRepositoryRecord(RepositoryState::DetachedHead);
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/edited.c", numberedLines(60));
        folders.writeFile("repo/old name", "kept\n");
        folders.commitAll("repo", "files");
        QByteArray edited = numberedLines(60);
        edited.replace("line 5\n", "line five\n").replace("line 30\n", "line thirty\n");
        edited.replace("line 55\n", "line 55 changed here\n");
        folders.writeFile("repo/edited.c", edited);
        folders.git({"mv", "old name", "new name"}, "repo");
        // The length is passed because the data ends in two zero bytes, where a plain C string
        // would stop. Those zeros are also what makes git treat the file as binary.
        folders.writeFile("repo/image.bin", QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10));
        folders.commitAll("repo", "three places, a rename, a binary");
        return record;
    }
    void loadAndWait(VLFileDiffViewController& controller)
    {
        controller.update();
        // The item controller is fetched anew on each pass, as it may not exist when the wait
        // begins. Rows are asked for too, since the end of loading alone does not show that the
        // table was filled.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return controller.fileDiffItemController() && !controller.fileDiffItemController()->isLoading() &&
                   controller.tableView()->rowCount() > 0;
        }));
    }
};

TEST_F(VLFileDiffViewControllerTest, showsTheFilesSummaryChunksLabelsAndTintsAndReloadsForTheSetting)
{
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDiffContextLines, 3);
    VLFileDiffViewController controller;
    controller.setRepository(makeCommit());
    controller.setFileRevision(VLGitFileRevision("HEAD", "edited.c"));
    QWidget* view = controller.view();
    view->resize(700, 500);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    loadAndWait(controller);

    QTableWidget* table = controller.tableView();
    // One header row for the file, then a header and a content row for each of the three chunks,
    // make seven.
    ASSERT_EQ(table->rowCount(), 7);
    auto* header = qobject_cast<VLDiffHeaderCellView*>(table->cellWidget(0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->summaryText(), "edited.c\n3 chunks, 3 insertions, 3 deletions");
    auto* chunkHeader = qobject_cast<VLDiffChunkHeaderCellView*>(table->cellWidget(1, 0));
    ASSERT_TRUE(chunkHeader);
    EXPECT_TRUE(chunkHeader->headerText().startsWith("@@ -2,7 +2,7 @@"));
    auto* content = qobject_cast<VLDiffChunkContentCellView*>(table->cellWidget(2, 0));
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->chunkView()->lineNumbersView()->isSelectable());
    EXPECT_EQ(content->chunkView()->lineNumbersView()->lineNumberLabelForLineAtIndex(3, 0), "-5");
    EXPECT_EQ(content->chunkView()->lineNumbersView()->lineNumberLabelForLineAtIndex(4, 1), "+5");
    // "5" became "five": one changed word on each side.
    ASSERT_EQ(content->chunkView()->contentView()->tintsForLineAtIndex(4).size(), 1);
    EXPECT_EQ(content->chunkView()->contentView()->tintsForLineAtIndex(4)[0].start, 5);
    EXPECT_GE(table->rowHeight(2),
              7 * QFontMetrics(VLViewStyles::repository().diff().defaultFont).height() - 1);

    // Nothing calls update here: storing the setting must be enough for the open controller to
    // reload. One context line on each side of the removed and the added line gives the four lines
    // waited for. The cell is looked up on every pass, since a reload may replace it.
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDiffContextLines, 1);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table->cellWidget(2, 0));
        return cell && cell->chunkView()->contentView()->numberOfLines() == 4;
    }));

    // Saves a picture of the view only when the environment variable names a path. Three context
    // lines are restored first, so the picture shows the full table.
    if (const QByteArray path = qgetenv("VELTO_DIFF_SCREENSHOT"); !path.isEmpty()) {
        UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDiffContextLines, 3);
        pumpMainQueueUntil([&] { return table->rowCount() == 7 && table->cellWidget(2, 0); }, 5000);
        QTest::qWait(300);
        const QImage image = view->screen()->grabWindow(view->winId()).toImage();
        ASSERT_TRUE(image.save(QString::fromLocal8Bit(path)));
    }
}

// A file of old Mac line ends is one line to git, without a final line feed: its last CR is the
// file's own, shown as every other, not taken for half of a CRLF.
TEST_F(VLFileDiffViewControllerTest, theLastCarriageReturnOfAFileWithoutLineFeedsIsShown)
{
    const QFontMetricsF metrics(VLViewStyles::repository().diff().defaultFont);
    const QString cr = metrics.inFont(QChar(0x240D)) ? QString(QChar(0x240D)) : QStringLiteral("\\r");
    auto record = makeRepositoryRecord(RepositoryState::DetachedHead);
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("repo/mac.txt", "one\rtwo\r");
    folders.commitAll("repo", "old line ends");
    folders.writeFile("repo/mac.txt", "one\rtwo\rthree\r");
    folders.commitAll("repo", "one more");
    VLFileDiffViewController controller;
    controller.setRepository(record);
    controller.setFileRevision(VLGitFileRevision("HEAD", "mac.txt"));
    controller.view()->resize(700, 500);
    controller.view()->show();
    loadAndWait(controller);
    auto* content = qobject_cast<VLDiffChunkContentCellView*>(controller.tableView()->cellWidget(2, 0));
    ASSERT_TRUE(content);
    const QStringList lines = content->chunkView()->contentView()->content().split('\n');
    // The removed and the added text are one line each, and each is followed by git's note on the
    // missing line feed. That makes four lines, with the texts at 0 and 2.
    ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "one" + cr + "two" + cr);
    EXPECT_EQ(lines[2], "one" + cr + "two" + cr + "three" + cr);
}

TEST_F(VLFileDiffViewControllerTest, failuresAndEmptyDiffsShowTheEmptyRow)
{
    VLFileDiffViewController controller;
    controller.setRepository(makeCommit());
    controller.setFileRevision(VLGitFileRevision("no-such-commit", "edited.c"));
    controller.view()->resize(500, 300);
    loadAndWait(controller);
    auto* cell = qobject_cast<VLDiffEmptyCellView*>(controller.tableView()->cellWidget(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->text().isEmpty());
    // A failed load must be told apart from a diff without changes, though both use the same kind
    // of row.
    EXPECT_NE(cell->text(), "No changes");

    controller.setFileRevision(VLGitFileRevision("HEAD", "image.bin"));
    loadAndWait(controller);
    // The empty row from before and the binary file's header both make a table of one row, so the
    // wait also asks for the kind of cell.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return controller.tableView()->rowCount() == 1 &&
               qobject_cast<VLDiffHeaderCellView*>(controller.tableView()->cellWidget(0, 0));
    }));
    EXPECT_TRUE(qobject_cast<VLDiffHeaderCellView*>(controller.tableView()->cellWidget(0, 0))
                    ->summaryText()
                    .contains("Binary file differs"));
}

TEST(VLDiffContextLinesMenuController, checksTheSettingAndStoresTheChosenEntry)
{
    // No entry stands for 12, so nothing may be checked and the pop-up must stay without a choice,
    // at index -1.
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDiffContextLines, 12);
    QMenu menu;
    QComboBox popUp;
    // Declared after the menu and the pop-up, the controller is destroyed before them. Both are
    // handed over before the items are made.
    VLDiffContextLinesMenuController controller;
    controller.setMenu(&menu);
    controller.setPopUpButton(&popUp);
    controller.makeMenuItems();
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items[0]->text(), "1 line");
    EXPECT_EQ(items[12]->text(), "50 lines");
    EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](QAction* a) { return a->isChecked(); }));
    EXPECT_EQ(popUp.currentIndex(), -1);

    items[10]->trigger();
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(VLUserDefaultsDiffContextLines), 15);
    // An action whose data is not a number is ignored, and the 15 stored just before stays.
    QAction notANumber("x");
    notANumber.setData(QStringLiteral("seven"));
    controller.setContextLines(&notANumber);
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(VLUserDefaultsDiffContextLines), 15);
    // The pop-up takes its choice from the stored setting, which now matches an entry.
    controller.reload();
    EXPECT_EQ(popUp.currentText(), "15 lines");
}
