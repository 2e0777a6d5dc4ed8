/*
 * Drives the popup through a line edit with key events and checks its rows, selection, geometry,
 * delegate calls, status strip and the drawing of a contributor row. Typed text goes from the
 * field to the popup, which has the provider reload for it; the provider reports back through its
 * delegate and the rows appear. Keys pass the fixture's event filter first, so the field gets just
 * those the popup does not take. The expected heights count 20 pixels for a suggestion, 18 for a
 * header and 24 for the status strip.
 */
#include "MainQueuePump.h"
#include "ObjectID.h"
#include "VLAutocompleteStatusBarViewController.h"
#include "VLAutocompleteWindowController.h"
#include "VLGitContributor.h"
#include "VLHistoryAutocompleteCellProvider.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Rows for the pattern at once: a group header, then the words that contain it. With `loadsFirst`
// it answers a lone loading row, and the rows when the test calls `deliverRows`.
class WordsProvider : public VLAutocompleteItemController {
public:
    explicit WordsProvider(QStringList words)
        : m_words(std::move(words))
    {
    }

    // Finishes before it returns, so with loadsFirst off a test can check the rows right after a
    // keystroke, without waiting.
    void reload() override
    {
        if (loadsFirst) {
            m_items = {VLAutocompleteItem::loadingItem()};
            finish();
            return;
        }
        fill();
        finish();
    }
    // The handler is dropped; the end of loading is reported through the delegate alone.
    void reloadWithCompletionHandler(CompletionHandler) override { reload(); }
    void cancel() override {}
    void reset() override { ++resets; }
    void performRemoteSearches() override { ++remoteSearches; }
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_pattern; }
    void setSearchPattern(const QString& pattern) override { m_pattern = pattern; }

    // Rows as they are, for any pattern.
    void setRows(QList<VLAutocompleteItemPtr> rows) { m_fixedRows = std::move(rows); }

    // Fills for the pattern set last and ignores loadsFirst, so a test can leave that flag on and
    // still bring the rows in.
    void deliverRows()
    {
        fill();
        finish();
    }

    bool loadsFirst = false;
    int resets = 0;
    int remoteSearches = 0;

private:
    void fill()
    {
        // Fixed rows replace the whole list, header included, and the pattern is not looked at.
        if (m_fixedRows) {
            m_items = *m_fixedRows;
            return;
        }
        m_items.clear();
        QList<VLAutocompleteItemPtr> matches;
        // The pattern may lie anywhere in the word, so "fix" also finds "prefix list". Matches
        // keep the order of the word list.
        for (const QString& word : m_words)
            if (word.contains(m_pattern, Qt::CaseInsensitive))
                matches.append(VLAutocompleteItem::suggestionItemWithSuggestion(word));
        // No match leaves the list empty, without a lone header; the test of a text without
        // matches expects the popup to hide then.
        if (matches.isEmpty())
            return;
        m_items.append(VLAutocompleteItem::groupItemWithTitle("Messages"));
        m_items.append(matches);
    }
    void finish()
    {
        if (delegate())
            delegate()->autocompleteItemControllerDidFinishLoading(*this);
    }

    QStringList m_words;
    std::optional<QList<VLAutocompleteItemPtr>> m_fixedRows;
    QString m_pattern;
    QList<VLAutocompleteItemPtr> m_items;
};

// Records what the popup reports and never touches the field, so a test sees what the popup does
// by itself. A selection overwrites the one before it, while accepted suggestions pile up in
// order.
class Owner : public VLAutocompleteWindowControllerDelegate {
public:
    void autocompleteControllerDidSelectItem(const VLAutocompleteItemPtr& item) override
    {
        selected = item->title();
    }
    void autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item) override
    {
        accepted.append(item->suggestion());
    }
    void autocompleteControllerDidEnd() override { ++ends; }

    QString selected;
    QStringList accepted;
    int ends = 0;
};

// A field in a window that forwards its text and its keys to the popup, as every owner does.
class AutocompletePopup : public ::testing::Test, public QObject {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        layout->addWidget(field);
        window.resize(400, 80);
        provider = std::make_shared<WordsProvider>(
            QStringList{"fix crash", "fix typo", "prefix list", "add feature", "fix build"});
        popup.setItemController(provider);
        popup.setDelegate(&owner);
        // textEdited is emitted for typing but not for changes made in code, so a test can clear
        // the field without asking the popup for rows.
        QObject::connect(field, &QLineEdit::textEdited, field, [this](const QString& text) {
            popup.showAutocompleteWindowForSearchText(text, field);
        });
        // The filter sees a key before the field does, which lets the popup take Return or Down
        // first. The fixture derives from QObject for this.
        field->installEventFilter(this);
        window.show();
        // Focus and screen coordinates are compared later, so the window has to be on screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto command =
            VLAutocompleteWindowController::commandForKeyEvent(*static_cast<QKeyEvent*>(event));
        // A key without a command, or a command the popup does not perform, gives false and goes
        // on to the field.
        return command && popup.performActionForCommand(*command);
    }

    QStringList rows() const
    {
        QStringList titles;
        for (int row = 0; row < popup.tableView()->count(); ++row)
            titles.append(popup.tableView()->item(row)->text());
        return titles;
    }
    QString selectedRow() const
    {
        const QListWidgetItem* current = popup.tableView()->currentItem();
        return current ? current->text() : QString();
    }

    QWidget window;
    QLineEdit* field = nullptr;
    std::shared_ptr<WordsProvider> provider;
    Owner owner;
    // Declared last and so destroyed first, while the owner and the window with the field still
    // exist.
    VLAutocompleteWindowController popup;
};

} // namespace

TEST_F(AutocompletePopup, typingShowsTheRowsUnderTheFieldAndTheKeysMoveAndAcceptWhileTheFieldKeepsTheFocus)
{
    QTest::keyClicks(field, "fix");
    ASSERT_TRUE(popup.isVisible());
    // "add feature" is the one word without "fix"; the other four follow the header in the order
    // of the list.
    EXPECT_EQ(rows(), (QStringList{"Messages", "fix crash", "fix typo", "prefix list", "fix build"}));
    EXPECT_EQ(selectedRow(), "fix crash") << "the first suggestion, not the header";
    EXPECT_EQ(popup.numberOfSuggestions(), 4);
    const QRect fieldOnScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
    EXPECT_EQ(popup.window()->geometry().left(), fieldOnScreen.left());
    // bottom() is the field's last pixel row, not the one after it. A field at y 10 with height 20
    // has its bottom at 29, so the popup starts at 35 and five rows stay free between them.
    EXPECT_EQ(popup.window()->geometry().top(), fieldOnScreen.bottom() + 6);
    EXPECT_EQ(popup.window()->width(), field->width());
    EXPECT_TRUE(field->hasFocus());

    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(selectedRow(), "fix crash") << "the header above is not selectable";
    // Three presses lead from the first of the four suggestions to the last; the other two check
    // that the selection stays there.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(selectedRow(), "fix build") << "no wrap-around";
    EXPECT_EQ(owner.selected, "fix build");
    // One step up from "fix build" is "prefix list", so Return must accept the row selected now,
    // not the first one.
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(owner.accepted, QStringList{"prefix list"});
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(popup.window()->isVisible());
    // Accepting also ends the completion: the owner hears of it once and the provider is reset
    // once.
    EXPECT_EQ(owner.ends, 1);
    EXPECT_EQ(provider->resets, 1);
    EXPECT_EQ(field->text(), "fix") << "the owner puts the suggestion into the field";

    // Without the popup, the keys are the field's.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(owner.accepted.size(), 1);
}

TEST_F(AutocompletePopup, noMatchHidesThePopupWithoutEndingAndEscapeEndsIt)
{
    QTest::keyClicks(field, "fi");
    ASSERT_TRUE(popup.isVisible());
    // "fizz" is in none of the words. The popup hides, but the completion is still open, so the
    // owner hears of no end.
    QTest::keyClicks(field, "zz");
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(owner.ends, 0);
    // The text goes back through "fiz", which still matches nothing, to "fi", which does.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    popup.showAutocompleteWindowForSearchText(field->text(), field);
    ASSERT_TRUE(popup.isVisible());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    // Still one end in all: hiding for want of matches did not count, Escape did.
    EXPECT_EQ(owner.ends, 1);
    EXPECT_TRUE(owner.accepted.isEmpty());
}

TEST_F(AutocompletePopup, theHeightShowsTheVisibleSuggestionsAndCutsTheNextRowInHalf)
{
    QStringList words;
    for (int i = 0; i < 30; ++i)
        words.append(QStringLiteral("fix %1").arg(i));
    provider = std::make_shared<WordsProvider>(words);
    popup.setItemController(provider);
    popup.setNumberOfVisibleResults(20);
    QTest::keyClicks(field, "fix");
    ASSERT_TRUE(popup.isVisible());
    const int frame = 2 * popup.tableView()->frameWidth();
    // The header and 20 suggestions, the frame, less half of the last row counted.
    EXPECT_EQ(popup.window()->height(), 18 + 20 * 20 + frame - 10);

    popup.setNumberOfVisibleResults(40);
    // The space makes the popup lay itself out again with the new limit. "fix " is still in all 30
    // words, so the height is 618 plus the frame.
    QTest::keyClicks(field, " ");
    EXPECT_EQ(popup.window()->height(), 18 + 30 * 20 + frame) << "everything fits: nothing cut";

    // Typing adds to what the field holds, so the old text has to go first.
    field->clear();
    QTest::keyClicks(field, "fix 29");
    EXPECT_EQ(popup.window()->height(), 18 + 20 + frame) << "one suggestion: a short popup";

    window.resize(100, 80);
    QTest::keyClicks(field, "1");
    EXPECT_EQ(popup.window()->width(), 150) << "never narrower than 150";
}

TEST_F(AutocompletePopup, aLoneLoadingRowShowsOnlyWhenTheRowsAreLate)
{
    // Rows that follow before the loading row's delay show at once, without it.
    provider->loadsFirst = true;
    QTest::keyClicks(field, "typo");
    EXPECT_FALSE(popup.isVisible()) << "the loading row waits";
    // Delivered straight after typing, before the loading row's delay has run out.
    provider->deliverRows();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(rows(), (QStringList{"Messages", "fix typo"})) << "the rows came first";

    // Late rows replace the loading row once they come.
    popup.cancelCompleting();
    field->clear();
    QTest::keyClicks(field, "crash");
    // The provider has answered already with its loading row. What is awaited here is the popup's
    // own delay, which passes while the main queue is pumped.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popup.isVisible(); }));
    EXPECT_EQ(rows(), QStringList{"Loading…"});
    // The popup is showing now, so the rows replace the loading row in place.
    provider->deliverRows();
    EXPECT_EQ(rows(), (QStringList{"Messages", "fix crash"}));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return provider->remoteSearches > 0; }))
        << "after the pause in typing";
}

TEST_F(AutocompletePopup, theStatusBarSaysWhileTheSlowSearchesWaitAndThenCountsTheSuggestions)
{
    popup.setShowsStatusBar(true);
    QTest::keyClicks(field, "fix");
    ASSERT_TRUE(popup.isVisible());
    VLAutocompleteStatusBarViewController* status = popup.statusBarViewController();
    ASSERT_TRUE(status);
    // The local rows are in the list already; the text is about the remote searches, which start
    // only after a pause in typing.
    EXPECT_EQ(status->statusText(), "Performing delayed search");
    EXPECT_TRUE(status->showsSpinningIndicator());
    const int frame = 2 * popup.tableView()->frameWidth();
    // The header, four suggestions, the frame and the strip.
    EXPECT_EQ(popup.window()->height(), 18 + 4 * 20 + frame + 24);

    ASSERT_TRUE(pumpMainQueueUntil([&] { return provider->remoteSearches > 0; }));
    // The header is not counted: five rows give four results.
    EXPECT_EQ(status->statusText(), "4 results");
    EXPECT_FALSE(status->showsSpinningIndicator());
    // "fix t" leaves only "fix typo", hence the count of one below.
    QTest::keyClicks(field, " t");
    EXPECT_EQ(status->statusText(), "Performing delayed search") << "each keystroke waits again";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return provider->remoteSearches > 1; }));
    EXPECT_EQ(status->statusText(), "1 results");
}

namespace {

// The darkest grey of the image's columns [left, right), 255 for none.
int darkestGrey(const QImage& image, int left, int right)
{
    int darkest = 255;
    // The columns are clamped to the image, so a caller may pass bounds beyond its edges. Grey
    // runs from 0 for black to 255 for white.
    for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
        for (int y = 0; y < image.height(); ++y)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

TEST_F(AutocompletePopup, aContributorRowOfTheHistoryDrawsItsAddressFainterThanItsNameAndCutsItWithAnEllipsis)
{
    // No words are needed, as the rows are set directly below.
    auto contributorProvider = std::make_shared<WordsProvider>(QStringList{});
    popup.setItemController(contributorProvider);
    popup.setTableCellProvider(std::make_shared<VLHistoryAutocompleteCellProvider>());
    auto contributor = VLAutocompleteItem::suggestionItemWithSuggestion("Ann Lee <ann@example.org>");
    // The represented object is the URI of an object ID with the contributor's entity name. The
    // plain item has neither this nor an address, and gets the ordinary suggestion cell.
    contributor->setRepresentedObject(
        QVariant::fromValue(ObjectID("store", VLGitContributor::entityName(), 1).uriRepresentation()));
    const auto plain = VLAutocompleteItem::suggestionItemWithSuggestion("Ann Lee");
    EXPECT_EQ(popup.tableCellIdentifierForAutocompleteItem(*contributor),
              "VLHistoryContributorAutocompleteCellView");
    EXPECT_EQ(popup.tableCellIdentifierForAutocompleteItem(*plain), "VLAutocompleteSuggestionCellView");
    EXPECT_EQ(
        popup.tableCellIdentifierForAutocompleteItem(*VLAutocompleteItem::groupItemWithTitle("Authors")),
        "VLAutocompleteGroupCellView");
    contributorProvider->setRows({VLAutocompleteItem::groupItemWithTitle("Authors"), contributor, plain});
    QTest::keyClicks(field, "ann");
    ASSERT_TRUE(popup.isVisible());
    ASSERT_EQ(rows(), (QStringList{"Authors", "Ann Lee <ann@example.org>", "Ann Lee"}));

    // Drawn unselected in a known palette: black text, the disabled text mid grey.
    QAbstractItemDelegate* cell = popup.tableView()->itemDelegateForRow(1);
    ASSERT_TRUE(cell);
    EXPECT_NE(cell, popup.tableView()->itemDelegateForRow(2)) << "a bare name is an ordinary suggestion";
    QStyleOptionViewItem option;
    option.initFrom(popup.tableView());
    // A selected row may be drawn in the highlight colours, which would upset the grey levels
    // compared below.
    option.state &= ~QStyle::State_Selected;
    option.palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::Disabled, QPalette::Text, QColor(160, 160, 160));
    option.palette.setColor(QPalette::Base, Qt::white);
    // 400 pixels leave room for the whole suggestion, so nothing is shortened in this first
    // picture.
    option.rect = QRect(0, 0, 400, 20);
    option.fontMetrics = popup.tableView()->fontMetrics();
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        cell->paint(&painter, option, popup.tableView()->model()->index(1, 0));
    }
    const int nameEnd = option.fontMetrics.horizontalAdvance("Ann Lee");
    const int addressStart = option.fontMetrics.horizontalAdvance("Ann Lee ") + 2;
    EXPECT_LT(darkestGrey(image, 0, nameEnd), 60) << "the name in the text colour";
    // The disabled colour has a grey of 160, and smoothed thin strokes come out lighter still.
    // Text in the black of the name would fall below 100, and a missing address would leave 255.
    const int address = darkestGrey(image, addressStart + 4, 400);
    EXPECT_GT(address, 100) << "the address in the disabled colour";
    EXPECT_LT(address, 255) << "the address is drawn";

    // Narrower than the suggestion, the row ends in an ellipsis, not in a letter cut in half: the
    // ink of its last columns lies on the baseline, as low and as high as the dots of "…" are.
    option.rect = QRect(0, 0, 150, 20);
    // Lists from top to bottom the pixel rows with ink darker than 200 between the two columns, by
    // cutting the picture into strips one pixel high. The first entry is thus the top of the ink
    // and the last its bottom.
    const auto inkedRows = [](const QImage& picture, int left, int right) {
        QList<int> rows;
        for (int y = 0; y < picture.height(); ++y)
            if (darkestGrey(picture.copy(0, y, picture.width(), 1), left, right) < 200)
                rows.append(y);
        return rows;
    };
    QImage narrow(option.rect.size(), QImage::Format_RGB32);
    narrow.fill(Qt::white);
    {
        QPainter painter(&narrow);
        cell->paint(&painter, option, popup.tableView()->model()->index(1, 0));
    }
    // A lone ellipsis in the same font serves as the measure: only the height of its ink is used
    // below.
    QImage dots(option.rect.size(), QImage::Format_RGB32);
    dots.fill(Qt::white);
    {
        QPainter painter(&dots);
        painter.setFont(popup.tableView()->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 150, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("…"));
    }
    const QList<int> dotRows = inkedRows(dots, 0, 150);
    ASSERT_FALSE(dotRows.isEmpty());
    // "Ann Lee" has no descender: its lowest ink is the baseline.
    const int baseline = inkedRows(narrow, 0, nameEnd).last();
    // Walks left from the right edge to the last column with ink, as the shortened text may end
    // before the edge.
    int lastInk = narrow.width() - 1;
    while (lastInk > 0 && darkestGrey(narrow, lastInk, lastInk + 1) >= 200)
        --lastInk;
    const int dotsWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("…"));
    // Half an ellipsis back from the last ink keeps the columns within the dots and off the letter
    // before them. With a width of 12 and the last ink at 140, columns 134 to 140 are looked at.
    const QList<int> endRows = inkedRows(narrow, lastInk - dotsWidth / 2, lastInk + 1);
    ASSERT_FALSE(endRows.isEmpty());
    // With the baseline at row 14 and dots on rows 13 and 14, ink may start at row 12 at the
    // highest, one row being allowed for rounding. A cut letter would start higher, say at row 8,
    // and fail.
    EXPECT_GE(endRows.first(), baseline - (dotRows.last() - dotRows.first()) - 1)
        << "ink above the dots: a letter is cut";
    EXPECT_LE(endRows.last(), baseline + 1);
}
