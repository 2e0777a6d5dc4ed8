/*
 * Reads KDMarkdown documents back in several ways: as plain text, as the blocks and fragments that
 * hold links and formats, as tables, and as a laid-out page whose height shows whether an image
 * was drawn. Link addresses and image formats belong to fragments, so the tests that need them
 * walk from begin() through next() while the block is valid, with an inner loop over each block's
 * fragments. Many tests loop over cases and stream the input into the message, since the line
 * alone would not tell which case failed. No state passes from one test to another.
 */
#include "KDMarkdown.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

// Marks must vanish while tags in the same paragraph survive as text, so one input shows that
// turning HTML off leaves the rest of the dialect on.
TEST(KDMarkdown, rendersTheDialectButShowsHTMLAsText)
{
    KDMarkdown document(QStringLiteral("# Title\n\n**bold** and <b>tag</b> <img src=\"x.png\">\n\n- [ ] task\n\n"
                                       "| a | b |\n|---|---|\n| 1 | 2 |\n"));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Title"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("bold and <b>tag</b> <img src=\"x.png\">"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("**")));
    // Each cell is a block of its own, so the digits are looked for one by one and not as a row.
    EXPECT_TRUE(text.contains(QLatin1Char('1')) && text.contains(QLatin1Char('2')));
}

// Two documents of the same Markdown are told apart by height: a loaded image of 600 by 600 makes
// the page higher than 500, while the short lines of text alone stay under 300.
TEST(KDMarkdown, neverLoadsAnImageFromDisk)
{
    // The folder is removed when the test ends, so the file is still there during both layouts.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.png"));
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::red);
    // If the image were not written, no document could load it and the checks below would pass for
    // nothing.
    ASSERT_TRUE(image.save(path));
    const QString markdown = QStringLiteral("before\n\n![x](%1)\n\nafter").arg(QUrl::fromLocalFile(path).toString());

    // A plain document reads the file while it lays out, which is what must not happen.
    QTextDocument plain;
    plain.setMarkdown(markdown, QTextDocument::MarkdownFeatures(int(QTextDocument::MarkdownDialectGitHub) | int(QTextDocument::MarkdownNoHTML)));
    plain.setTextWidth(800);
    // The control: only when this document did draw the image does the small height below mean
    // anything, so a failure ends the test here.
    ASSERT_GT(plain.documentLayout()->documentSize().height(), 500.0) << "the fixture no longer shows the fault";

    KDMarkdown document(markdown);
    document.setTextWidth(800);
    EXPECT_LT(document.documentLayout()->documentSize().height(), 300.0);
    // resource() falls back on loadResource() for what the document does not hold, so this asks
    // the override directly, apart from any layout.
    EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(path)).isValid());
}

// Images are never loaded: each reads as its alternative text, a link where it is on the web,
// instead of a blank page's icon.
TEST(KDMarkdown, anImageReadsAsItsTextAndLinksToItsAddress)
{
    // An empty list of links means that no fragment may be one, as for the file address and the
    // relative x.png. A line break in the alternative text turns into a space, emphasis in it
    // leaves only its words, and two images side by side keep an address each.
    const struct {
        const char* markdown;
        const char* shown;
        QStringList links;
    } cases[] = {
        {"See ![Screenshot of the\nlogin page](https://example.test/a/login.png \"Login\") here.",
         "See [Image: Screenshot of the login page] here.",
         {"https://example.test/a/login.png"}},
        {"![a *b* c](https://example.test/after.png)![d](https://example.test/before.png)",
         "[Image: a b c][Image: d]",
         {"https://example.test/after.png", "https://example.test/before.png"}},
        {"![Secret](file:///etc/passwd) ![מסך](x.png)", "[Image: Secret] [Image: מסך]", {}},
        {"# Shot ![a](https://example.test/a.png)", "Shot [Image: a]", {"https://example.test/a.png"}},
    };
    for (const auto& c : cases) {
        // One case holds Hebrew text, so the strings are read as UTF-8.
        KDMarkdown document(QString::fromUtf8(c.markdown));
        EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.shown)) << c.markdown;
        // An address is added for each fragment that carries it, so a link broken into two formats
        // would be listed twice and fail the comparison.
        QStringList links;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                // The text can read right while an image character remains beside it, so the
                // format is checked too.
                EXPECT_FALSE(fragment.fragment().charFormat().isImageFormat()) << c.markdown;
                if (fragment.fragment().charFormat().isAnchor())
                    links.append(fragment.fragment().charFormat().anchorHref());
            }
        EXPECT_EQ(links, c.links) << c.markdown;
    }
}

// A link that cannot be opened reads as plain text, not as a link that does nothing when clicked;
// a web link stays a link.
TEST(KDMarkdown, onlyAWebLinkLooksLikeOne)
{
    // The first three addresses are a script, a file and a path without a host, and must leave
    // just their text. The last two, one named and one bare in angle brackets, must stay links in
    // this order.
    KDMarkdown document(QStringLiteral("[run](javascript:alert(1)) [pw](file:///etc/passwd) [here](/a/b) "
                                       "[web](https://example.test/a) <https://example.test/b>"));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("run pw here web https://example.test/b"));
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // Taking only the address off a link would leave it looking like one, so text that is
            // no anchor may have neither an underline nor a colour of its own.
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor())
                links.append(format.anchorHref());
            else
                EXPECT_FALSE(format.fontUnderline() || format.hasProperty(QTextFormat::ForegroundBrush))
                    << fragment.fragment().text().toStdString();
        }
    EXPECT_EQ(links, (QStringList{"https://example.test/a", "https://example.test/b"}));
}

TEST(KDMarkdown, opensOnlyWebLinksAndCutsControlCharactersAndHugeTexts)
{
    const std::pair<const char*, bool> links[] = {
        {"https://example.test/a", true}, {"HTTP://example.test", true}, {"http:///nohost", false},
        {"file:///etc/passwd", false},    {"javascript:alert(1)", false}, {"ftp://example.test", false},
        {"/local/path", false},           {"mailto:a@example.test", false},
    };
    for (const auto& [link, openable] : links)
        EXPECT_EQ(KDMarkdown::isOpenableLinkURL(QUrl(QString::fromLatin1(link))), openable) << link;

    // The escape character becomes one space and the tab stays. The pair \r\n gives a single line
    // break and the lone \r another, while U+2028 counts as a control character here and becomes a
    // space.
    EXPECT_EQ(KDMarkdown::sanitizedText(QStringLiteral("a\x1b[31mb\r\nc\rd\te\u2028f")),
              QStringLiteral("a [31mb\nc\nd\te f"));
    // Ten characters over the limit of 262144 force the cut. The bound leaves 100 for the note,
    // which must come last in the text.
    KDMarkdown huge(QString(KDMarkdown::MaximumLength + 10, QLatin1Char('x')));
    EXPECT_LT(huge.characterCount(), KDMarkdown::MaximumLength + 100);
    EXPECT_TRUE(huge.toPlainText().endsWith(QStringLiteral("(The rest of the text is not shown.)")));
}

// Every header cell of a table reads bold and flush, whatever comes before the table.
TEST(KDMarkdown, everyHeaderCellOfATableIsBoldAndFlush)
{
    // What stands before the table differs in margins and font, which must not carry over into the
    // first header cell.
    for (const char* before : {"", "Intro\n\n", "> quoted\n\n", "# Title\n\n", "- item\n\n"}) {
        KDMarkdown document(QString::fromUtf8(before) + QStringLiteral("| Name | `Value` |\n|---|---|\n| a | b |\n"));
        QTextTable* table = nullptr;
        // qobject_cast gives null for a frame that is no table, and the first table found is kept.
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable*>(frame);
        ASSERT_TRUE(table) << before;
        ASSERT_EQ(table->columns(), 2) << before;
        for (int column = 0; column < 2; ++column) {
            const QTextTableCell cell = table->cellAt(0, column);
            QTextCursor cursor = cell.firstCursorPosition();
            // charFormat() describes the character before the cursor, so after this step it is the
            // format of the cell's first letter, "N" or "V".
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            const QTextBlock block = cursor.block();
            // The second header is a code span, so the checks below also show that code in a
            // header turns bold.
            EXPECT_EQ(block.text(), column == 0 ? "Name" : "Value") << before;
            EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold) << before << " column " << column;
            EXPECT_EQ(block.blockFormat().topMargin(), 0) << before << " column " << column;
            EXPECT_EQ(block.blockFormat().leftMargin(), 0) << before << " column " << column;
            // The cell's first and last positions share a block only when the cell holds no second
            // one.
            EXPECT_EQ(cell.lastCursorPosition().block(), block) << before << " one line per cell";
        }
        // A body cell is checked as well, since making the whole table bold would satisfy the
        // header checks.
        const QTextTableCell body = table->cellAt(1, 0);
        QTextCursor cursor = body.firstCursorPosition();
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold) << before << " the body stays plain";
    }
}

// A header cell lines up with its column as the delimiter row says, as the body cells below it do.
TEST(KDMarkdown, headerCellsFollowTheAlignmentOfTheirColumn)
{
    for (const char* before : {"", "> quoted\n\n"}) {
        KDMarkdown document(QString::fromUtf8(before) +
                            QStringLiteral("| Left | Centre | Right |\n|:---|:---:|---:|\n| a | b | c |\n"));
        QTextTable* table = nullptr;
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable*>(frame);
        ASSERT_TRUE(table) << before;
        const Qt::Alignment expected[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 2; ++row) {
                const QTextBlock block = table->cellAt(row, column).firstCursorPosition().block();
                // The horizontal mask includes AlignAbsolute, which matters only for right-to-left
                // text. It is taken out so that a left or right alignment compares equal with or
                // without it.
                EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute,
                          expected[column])
                    << before << " row " << row << " column " << column << " '" << block.text().toStdString() << "'";
            }
    }
}

// A single line break within a paragraph or a list item reads as a line break, as the services
// show it, and ends a web address before it; code, tables, headings and the lines that start a
// block of their own keep the layout Markdown gives them.
TEST(KDMarkdown, aSingleLineBreakInAParagraphStaysALineBreak)
{
    // QTextDocument keeps a line break within a block as U+2028. toPlainText() would turn it into
    // the same "\n" as the end of a block, so the test reads each block's own text.
    const QChar lineBreak(0x2028);
    // "Looks good.\nOne nit." stays one block, with a space before the break, while a break
    // written with a backslash gives two blocks. The table's text starts and ends with an empty
    // line because a block without text stands before and after it.
    const struct {
        const char* markdown;
        const char* shown; // blocks as lines, a line break within one as "|"
    } rows[] = {
        {"Looks good.\nOne nit.", "Looks good. |One nit."},
        {"**bold\nstill bold**", "bold |still bold"},
        {"- first\n  more of it\n- second", "first |more of it\nsecond"},
        {"see https://example.test/a\nnext", "see https://example.test/a |next"},
        {"Two paragraphs.\n\nApart.", "Two paragraphs.\nApart."},
        {"#7 is fixed\nby this", "#7 is fixed |by this"},
        {"# Title\nbody", "Title\nbody"},
        {"Title\n=====\nbody", "Title\nbody"},
        {"ends in a break\\\nnext", "ends in a break\nnext"},
        {"```\ncode a\ncode b\n```\nafter", "code a\ncode b\nafter"},
        {"text\n\n    indented a\n    indented b", "text\nindented a\nindented b"},
        {"| a | b |\n|---|---|\n| 1 | 2 |", "\na\nb\n1\n2\n"},
    };
    for (const auto& row : rows) {
        // Adds the case's Markdown to each failure reported within this pass of the loop.
        SCOPED_TRACE(row.markdown);
        KDMarkdown document(QString::fromUtf8(row.markdown));
        QStringList blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks << block.text();
        QString shown = blocks.join(u'\n');
        shown.replace(lineBreak, u'|');
        EXPECT_EQ(shown.toStdString(), row.shown);
    }
    // The text alone cannot show where the link ends, so its address is read too: it must stop at
    // the break and not take in "next".
    KDMarkdown link(QStringLiteral("see https://example.test/a\nnext"));
    QStringList anchors;
    for (QTextBlock block = link.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                anchors << fragment.fragment().charFormat().anchorHref();
    EXPECT_EQ(anchors, QStringList{QStringLiteral("https://example.test/a")});
}
