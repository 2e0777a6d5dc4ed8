/*
 * Drives alerts, menus, the pasteboard, item views, save panels and sheets through real Qt widgets
 * and synthetic events, so a running QApplication is needed. Tests that measure geometry first
 * wait until the window is exposed, since sizes and positions are not settled before. The item
 * view tests share makeModel, and one templated script checks right clicks on both the table and
 * the outline. Where the end of a window's life matters, a QPointer, an event filter or a count of
 * windows tells what happened after the objects are gone.
 */
#include "KDAlert.h"
#include "KDMenu.h"
#include "KDOutlineView.h"
#include "KDPasteboard.h"
#include "KDSavePanel.h"
#include "KDSheet.h"
#include "KDTableView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

// The informative text is the failure reason and the recovery suggestion with a blank line between
// them.
TEST(KDAlert, alertShowsDescriptionReasonAndSuggestionAsPlainText)
{
    const ErrorPtr error = Error::make("TestDomain", 4,
                                       {{ErrorDescriptionKey, "The push failed."},
                                        {ErrorFailureReasonKey, "<b>rejected</b>"},
                                        {ErrorRecoverySuggestionKey, "Pull first."}});
    const auto alert = KDAlert::alertWithError(error);
    EXPECT_EQ(alert->text(), "The push failed.");
    // The tags must come through as typed characters; read as rich text they would vanish and turn
    // the word bold.
    EXPECT_EQ(alert->informativeText(), "<b>rejected</b>\n\nPull first.");
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);

    // With neither a reason nor a suggestion the text is empty, with no stray blank line left from
    // the joining.
    const auto bare =
        KDAlert::alertWithError(Error::make("TestDomain", 5, {{ErrorDescriptionKey, "Failed."}}));
    EXPECT_TRUE(bare->informativeText().isEmpty());
}

TEST(KDAlert, anAccessoryViewSitsBetweenTheTextsAndTheButtons)
{
    const auto alert = KDAlert::alertWithError(Error::make(
        "TestDomain", 4, {{ErrorDescriptionKey, "The push failed."}, {ErrorFailureReasonKey, "rejected"}}));
    auto* accessory = new QLabel(QStringLiteral("fatal: output"));
    KDAlert::setAccessoryView(alert.get(), accessory);
    alert->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.get()));
    // The label was made without a parent, so this holds only if setAccessoryView put it inside
    // the alert.
    EXPECT_EQ(accessory->window(), alert.get());
    EXPECT_TRUE(accessory->isVisible());
    QLabel* informative = nullptr;
    // The label with the reason is found by its text, so the reason must differ from the texts of
    // the alert's other labels.
    for (QLabel* label : alert->findChildren<QLabel*>())
        if (label->text() == QLatin1String("rejected"))
            informative = label;
    ASSERT_TRUE(informative);
    auto* buttons = alert->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    // geometry() is relative to a widget's parent, so these comparisons rely on the accessory, the
    // informative label and the button box being placed in the same parent.
    EXPECT_GE(accessory->geometry().top(), informative->geometry().bottom());
    EXPECT_LE(accessory->geometry().bottom(), buttons->geometry().top());
    EXPECT_EQ(accessory->geometry().left(), informative->geometry().left())
        << "under the texts, beside the icon";
}

namespace {

// Enables items with an even row and notes each row it was asked about, in order, so a test can
// see both the answer and when the question came.
class EvenRowsValidator : public KDMenuItemValidating {
public:
    QList<int> asked;
    bool validateMenuItem(QAction* item) override
    {
        // An item that carries no int counts as row -1; -1 % 2 is -1 in C++, not 0, so such an
        // item would be disabled and would show up in the list as -1.
        const int row = KDRepresentedObject<int>(item).value_or(-1);
        asked << row;
        return row % 2 == 0;
    }
};

} // namespace

// Validation belongs to the menu being shown: opening the outer menu asks about its own items, and
// the submenu's item waits until the submenu itself opens.
TEST(KDMenu, itemsAreValidatedEachTimeBeforeTheMenuShows)
{
    KDMenu menu;
    EvenRowsValidator validator;
    menu.setValidator(&validator);
    QList<int> triggered;
    // The row is passed as the last argument and comes back in the action as the item's
    // represented object, which is also what the validator reads.
    for (int row = 0; row < 3; ++row)
        menu.addItem(
            QString::number(row),
            [&triggered](QAction* item) { triggered << *KDRepresentedObject<int>(item); }, row);
    menu.addSeparator();
    KDMenu* submenu = menu.addSubmenu("More");
    // An item with an empty action is still validated like the others.
    submenu->addItem("3", {}, 3);

    EXPECT_TRUE(validator.asked.isEmpty()) << "nothing is validated before showing";
    menu.popup(QPoint(0, 0));
    // The separator and the entry that opens the submenu are not asked about; either would have
    // added a -1 to the list.
    EXPECT_EQ(validator.asked, (QList<int>{0, 1, 2}));
    const QList<QAction*> items = menu.actions();
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isEnabled());
    menu.hide();

    submenu->popup(QPoint(0, 0));
    // The validator was set on the outer menu alone, yet the submenu asks it too. Row 3 is odd, so
    // its item ends up disabled.
    EXPECT_EQ(validator.asked.last(), 3);
    EXPECT_FALSE(submenu->actions().first()->isEnabled());
    submenu->hide();

    // QAction::trigger does nothing on a disabled action, so an item that validation left enabled
    // is used here.
    items[2]->trigger();
    EXPECT_EQ(triggered, QList<int>{2});
}

// Reading asks for the exact type: a stored QString is not converted to an int, and a null action
// reads as none instead of being dereferenced.
TEST(KDMenu, representedObjectOfAnotherTypeIsNone)
{
    QAction item;
    KDSetRepresentedObject(&item, QString("main"));
    EXPECT_EQ(KDRepresentedObject<QString>(&item), QString("main"));
    EXPECT_FALSE(KDRepresentedObject<int>(&item).has_value());
    EXPECT_FALSE(KDRepresentedObject<int>(nullptr).has_value());
}

TEST(KDPasteboard, valuesRoundTripUnderOurTypes)
{
    const QString type = QString(KDPasteboardTypePrefix) + "bookmark";
    // The list covers a string, a number, a bool, a mixed list and a map with a list inside it, so
    // nesting is tested along with the plain types.
    const QList<QVariant> values = {QVariant("a string"), QVariant(42), QVariant(true), QVariantList{"x", 1},
                                    QVariantMap{{"uuid", "ABC"}, {"rows", QVariantList{1, 2}}}};
    for (const QVariant& value : values) {
        QMimeData data;
        KDPasteboard::setPropertyList(data, type, value);
        const auto read = KDPasteboard::propertyList(data, type);
        ASSERT_TRUE(read.has_value());
        // Both sides are compared as JSON values, so 42 is equal whether it was read back as an
        // integer or as a double. The message names the value that failed.
        EXPECT_EQ(read->toJsonValue(), value.toJsonValue()) << value.toString().toStdString();
    }
}

TEST(KDPasteboard, foreignOrDamagedDataReadsAsNone)
{
    const QString type = "com.kadrano.velto.gitStash";
    // Well-formed JSON is not enough: an object and an array of two elements read as none, just
    // like plain text, a truncated array and empty bytes.
    for (const QByteArray& bytes : {QByteArray("not json"), QByteArray("{\"a\":1}"), QByteArray("[1,2]"),
                                    QByteArray("[1"), QByteArray()}) {
        QMimeData data;
        data.setData(type, bytes);
        EXPECT_FALSE(KDPasteboard::propertyList(data, type).has_value()) << bytes.toStdString();
    }
    // Here the type is absent altogether, which must read the same as bytes that cannot be parsed.
    QMimeData empty;
    EXPECT_FALSE(KDPasteboard::propertyList(empty, type).has_value());
}

TEST(KDPasteboard, availableTypeIsTheFirstCarriedOne)
{
    QMimeData data;
    data.setData("com.kadrano.velto.gitRevision", "[1]");
    data.setText("text");
    // The order of the asked types decides. The first is not carried, the second is, and so plain
    // text is never reached although the data has it too.
    EXPECT_EQ(KDPasteboard::availableType(
                  data, {"com.kadrano.velto.bookmark", "com.kadrano.velto.gitRevision", "text/plain"}),
              "com.kadrano.velto.gitRevision");
    // When none of the asked types is carried the answer is an empty string.
    EXPECT_TRUE(KDPasteboard::availableType(data, {"com.kadrano.velto.service"}).isEmpty());
}

namespace {

// Makes a model of two columns with items in the first, named "row 0", "row 1" and so on. A view
// does not own its model, so callers declare the model before the view and it is destroyed after
// it.
std::unique_ptr<QStandardItemModel> makeModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 2);
    for (int row = 0; row < rows; ++row)
        model->setItem(row, 0, new QStandardItem(QString("row %1").arg(row)));
    return model;
}

} // namespace

TEST(KDTableView, returnAndDoubleClickRunTheirActionsOnTheItem)
{
    const auto model = makeModel(4);
    KDTableView table;
    table.setModel(model.get());
    table.resize(300, 300);
    table.show();
    QList<int> returned;
    QList<int> doubleClicked;
    // Each action gets the index it ran on, so the lists show both how often an action ran and on
    // which row.
    table.setReturnAction([&](const QModelIndex& index) { returned << index.row(); });
    table.setDoubleAction([&](const QModelIndex& index) { doubleClicked << index.row(); });

    table.selectRowIndexes({2});
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(returned, QList<int>{2});

    // visualRect answers in viewport coordinates, so the click is sent to the viewport and not to
    // the table.
    const QRect rowRect = table.visualRect(model->index(1, 0));
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, rowRect.center());
    EXPECT_EQ(doubleClicked, QList<int>{1});
    EXPECT_EQ(table.clickedRow(), 1);

    // Four rows must leave the foot of the 300-pixel table empty for this point, two pixels above
    // the viewport's lower edge, to hit no row.
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, QPoint(5, table.viewport()->height() - 2));
    EXPECT_EQ(doubleClicked, QList<int>{1}) << "a double click below the rows is no action";
}

TEST(KDTableView, selectionHelpersAnswerSortedRowsAndSkipRowsOutOfRange)
{
    const auto model = makeModel(5);
    KDTableView table;
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.setModel(model.get());
    // With nothing selected the row is -1, not 0.
    EXPECT_EQ(table.selectedRow(), -1);
    // Of these, 9 and -1 lie outside the five rows and are skipped; 3 and 1 come back in ascending
    // order as 1, 3.
    table.selectRowIndexes({3, 1, 9, -1});
    EXPECT_EQ(table.selectedRowIndexes(), (QList<int>{1, 3}));
    // The second argument extends the selection: row 0 joins 1 and 3. Left out, as in the next
    // call, the new rows replace the old ones.
    table.selectRowIndexes({0}, true);
    EXPECT_EQ(table.selectedRowIndexes(), (QList<int>{0, 1, 3}));
    table.selectRowIndexes({4});
    EXPECT_EQ(table.selectedRowIndexes(), QList<int>{4});
    table.deselectAll();
    EXPECT_TRUE(table.selectedRowIndexes().isEmpty());
}

TEST(KDOutlineView, selectedItemsComeInTreeOrderAndRevealExpandsAncestors)
{
    // The tree is a with the child a1, which has the child a1x, followed by b at the top level.
    QStandardItemModel model;
    auto* a = new QStandardItem("a");
    auto* b = new QStandardItem("b");
    auto* a1 = new QStandardItem("a1");
    auto* a1x = new QStandardItem("a1x");
    a1->appendRow(a1x);
    a->appendRow(a1);
    model.appendRow(a);
    model.appendRow(b);
    KDOutlineView outline;
    outline.setSelectionMode(QAbstractItemView::ExtendedSelection);
    outline.setModel(&model);

    // The items are handed over out of order; the answer walks the tree from the top, a parent
    // before its children, which gives a, a1x, b. a1x counts although its parent is still
    // collapsed.
    outline.selectItems({b->index(), a1x->index(), a->index()});
    EXPECT_EQ(outline.selectedItems(), (QModelIndexList{a->index(), a1x->index(), b->index()}));
    EXPECT_EQ(outline.selectedItem(), a->index());

    // Selecting a1x did not open a1, so the expansion seen below comes from revealItem.
    EXPECT_FALSE(outline.isItemExpanded(a1->index()));
    outline.revealItem(a1x->index());
    EXPECT_TRUE(outline.isItemExpanded(a->index()));
    EXPECT_TRUE(outline.isItemExpanded(a1->index()));
}

// A right click, a right double click and the context-menu key leave the selection and the current
// row alone; the clicked row (the current one for the key) is the menu's row while the menu the
// owner pops up is open, and no longer once it closes.
template <class View> void expectRightClicksOnlyAskForTheClickedRowsMenu()
{
    const auto model = makeModel(4);
    View view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setModel(model.get());
    view.resize(300, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    bool isDoubleActionRun = false;
    view.setDoubleAction([&](const QModelIndex&) { isDoubleActionRun = true; });
    // The current row is 2 and the clicks go to row 1, so a click that moved the selection or the
    // current row would show.
    view.setCurrentIndex(model->index(2, 0));
    // Reads the rows from the selection model afresh at each call, so the same check serves after
    // the clicks and after the key.
    const auto selection = [&] {
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };
    QMenu menu;
    menu.addAction("Item");
    QList<int> menuRows;
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&view, &QWidget::customContextMenuRequested, &view, [&](const QPoint& point) {
        // The menu opens before menuIndex is read, as the index is valid only while the menu is
        // up. Read afterwards, the row would be -1.
        menu.popup(view.viewport()->mapToGlobal(point));
        menuRows << view.menuIndex().row();
    });

    const QPoint point = view.visualRect(model->index(1, 0)).center();
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, point);
    // The context-menu event is sent by hand between the press and the release, the order in which
    // a platform that opens menus on the press delivers them.
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &click);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(view.clickedRow(), 1);
    EXPECT_EQ(view.menuIndex().row(), 1);
    menu.close();
    EXPECT_FALSE(view.menuIndex().isValid()) << "the ring goes with the menu";
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, point);
    // A right double click must leave the double action unrun, which the flag checked below shows.
    QTest::mouseDClick(view.viewport(), Qt::RightButton, {}, point);
    EXPECT_EQ(selection(), QList<int>{2});
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_FALSE(isDoubleActionRun);

    const QRect current = view.visualRect(view.currentIndex());
    // A keyboard request goes to the view itself, which has the focus, and not to the viewport.
    // The row it stands for is the current one, 2, whatever was clicked before.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, current.center(), view.mapToGlobal(current.center()));
    QApplication::sendEvent(&view, &key);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(view.clickedRow(), 2);
    menu.close();
    // One request came from the click and one from the key; the right double click added none.
    EXPECT_EQ(menuRows, (QList<int>{1, 2}));
    EXPECT_EQ(selection(), QList<int>{2});
}

// One script runs for both view classes; the trace adds the class to a failure, whose line would
// otherwise be the same for either.
TEST(KDItemViewActions, aRightClickOnlyAsksForTheClickedRowsMenuInTablesAndOutlines)
{
    {
        SCOPED_TRACE("table");
        expectRightClicksOnlyAskForTheClickedRowsMenu<KDTableView>();
    }
    {
        SCOPED_TRACE("outline");
        expectRightClicksOnlyAskForTheClickedRowsMenu<KDOutlineView>();
    }
}

TEST(KDSavePanel, aPanelKeptByItsHandlerAloneOutlivesTheSignalsOfItsDialog)
{
    QTemporaryDir folder;
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Becomes null when the dialog is destroyed, so the test can watch the dialog without keeping
    // it alive.
    QPointer<QFileDialog> dialog;
    bool chosen = false;
    {
        // The local reference ends with this block, while the copy captured by the completion
        // handler stays. The panel thus has to survive the moment in which that handler runs and
        // is let go.
        auto panel = std::make_shared<KDSavePanel>();
        panel->setDirectoryURL(QUrl::fromLocalFile(folder.path()));
        panel->setNameFieldStringValue(QStringLiteral("archive.zip"));
        dialog = panel->dialog();
        panel->beginSheetModalForWindow(&window, [panel, &chosen](int response) { chosen = response == 1; });
    }
    // fileNameEdit is the object name of the name field in Qt's own widget file dialog; a native
    // dialog has no such child, so the test needs the widget one.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    // Return in the name field chooses; the field goes on to report the end of its editing.
    bool editedAfterTheHandler = false;
    // QLineEdit emits returnPressed before editingFinished. Copying chosen here gives true only if
    // the handler had already run, which shows that the field was still alive after it.
    QObject::connect(name, &QLineEdit::editingFinished, [&] { editedAfterTheHandler = chosen; });
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(editedAfterTheHandler);
    // The dialog is not destroyed inside the key press, as its field is still emitting signals
    // there. The event loop gets up to 20 seconds to let it go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 20000)) << "the panel goes afterwards";
}

// Not told where to start, a panel starts in the folder last saved to, the home folder before any,
// never in the folder the process was started from.
TEST(KDSavePanel, aPanelNotToldWhereToStartOpensWhereTheUserLastSaved)
{
    // The threadsafe style starts the test binary anew for the child instead of just forking, so
    // no folder remembered by an earlier test comes along. The child changes its working folder to
    // one that is neither the home folder nor the save folder, so a panel that used it would be
    // noticed. It answers through its exit code: 0 needs an exposed window, a completed save, a
    // first panel at the home folder and a second at the folder saved to.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a process of its own, which has used no panel yet.
    EXPECT_EXIT(
        {
            QTemporaryDir startedFrom;
            QTemporaryDir savedTo;
            QDir::setCurrent(startedFrom.path());
            QWidget window;
            window.show();
            const bool exposed = QTest::qWaitForWindowExposed(&window);
            auto first = std::make_shared<KDSavePanel>();
            const QString firstFolder = first->dialog()->directory().absolutePath();
            first->setDirectoryURL(QUrl::fromLocalFile(savedTo.path()));
            first->setNameFieldStringValue(QStringLiteral("report.json"));
            bool chosen = false;
            first->beginSheetModalForWindow(&window, [&chosen](int response) { chosen = response == 1; });
            if (auto* name = first->dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                QTest::keyClick(name, Qt::Key_Return);
            const KDSavePanel next;
            const QString nextFolder = next.dialog()->directory().absolutePath();
            std::fprintf(stderr, "first %s, next %s\n", qPrintable(firstFolder), qPrintable(nextFolder));
            std::exit(exposed && chosen && firstFolder == QDir::homePath() &&
                              nextFolder == QDir(savedTo.path()).absolutePath()
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// An error with a short description and a long reason reads in lines of a readable length, not in a
// column as wide as its title.
TEST(KDAlert, aLongReasonUnderAShortTitleReadsInLinesOfAReadableLength)
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Preferences")));
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString reason =
        QStringLiteral("Invalid gpg binary at path '/nonexistent/gpg'. It either does not exist "
                       "or does not match the required version.");
    // presentError takes the window the alert belongs to; the lookup below relies on the alert
    // becoming a child of that window.
    KDAlert::presentError(
        Error::make("TestDomain", 4, {{ErrorDescriptionKey, "Failed."}, {ErrorFailureReasonKey, reason}}),
        &window);
    auto* alert = window.findChild<QMessageBox*>();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    QLabel* informative = nullptr;
    for (QLabel* label : alert->findChildren<QLabel*>())
        if (label->text() == reason)
            informative = label;
    ASSERT_TRUE(informative);
    // The floor is 45 average characters in the label's own font, so it holds for other fonts and
    // scalings. The title "Failed." alone would give a far narrower column.
    EXPECT_GE(informative->width(), informative->fontMetrics().averageCharWidth() * 45);
    // The alert is ended before the window, a local, is destroyed.
    alert->reject();
}

// A word longer than a readable line (a long branch name in git's reason) reads whole; held to that
// line's width, it was cut at the label's edge.
TEST(KDAlert, aWordLongerThanAReadableLineReadsWhole)
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Branches")));
    window.resize(700, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Seventy characters joined by underscores give word wrapping no place to break, and the name
    // is well over the 45 characters that the previous test takes as a readable line.
    const QString branch =
        QStringLiteral("release_candidate_for_the_spring_update_with_the_importer_and_exporter");
    const QString reason =
        QStringLiteral("fatal: '%1' is not a commit and a branch 'fix' cannot be created from it")
            .arg(branch);
    KDAlert::presentError(
        Error::make("TestDomain", 5,
                    {{ErrorDescriptionKey, "Could not create the branch."}, {ErrorFailureReasonKey, reason}}),
        &window);
    auto* alert = window.findChild<QMessageBox*>();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    // This is the object name QMessageBox gives its informative label.
    auto* informative = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_TRUE(informative);
    EXPECT_EQ(informative->text(), reason);
    const QRect contents = informative->contentsRect();
    // The contents rectangle leaves out the label's margins, so the comparison is with the room
    // the text really has.
    EXPECT_GE(contents.width(), informative->fontMetrics().horizontalAdvance(branch));
    // Wide enough is not all: the label's right edge, mapped into the alert's coordinates, must
    // also lie within the alert, or the word would be cut there instead.
    EXPECT_LE(informative->mapTo(alert, contents.topRight()).x(), alert->width());
    alert->reject();
}

// A sheet hangs from the top of the window's content, centred across it, and leaves the middle
// of the window (where a progress view tells what is going on) in sight.
TEST(KDSheet, aSheetHangsFromTheTopOfTheWindowsContent)
{
    QMainWindow window;
    // The toolbar moves the content down, so the top of the content differs from the top of the
    // window and the test can tell which one the sheet hangs from.
    window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Fetch"));
    auto* content = new QLabel(QStringLiteral("Checking out “main”…"));
    content->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(content);
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDialog sheet;
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(new QLabel(QStringLiteral("Stash Current Local Changes")));
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    KDBeginSheet(&sheet, &window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // The content's position is turned into screen coordinates, because the frame geometry of a
    // top-level sheet is given in those.
    const QRect contentArea(content->mapToGlobal(QPoint(0, 0)), content->size());
    EXPECT_EQ(sheet.frameGeometry().top(), contentArea.top());
    // Two pixels of play allow for the rounding when odd and even widths are halved.
    EXPECT_LE(std::abs(sheet.frameGeometry().center().x() - contentArea.center().x()), 2);
    EXPECT_LT(sheet.frameGeometry().bottom(), contentArea.center().y()) << "the middle stays in sight";
    sheet.reject();
}

// A window at the right edge of a small screen, narrower than its sheet: the sheet stays on the screen.
TEST(KDSheet, aSheetWiderThanAWindowAtTheScreensEdgeStaysOnTheScreen)
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Working Copy")));
    window.resize(400, 500);
    const QRect available = window.screen()->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919 the window
    // starts at 1520 and covers 1520 to 1919, flush with the edge.
    window.move(available.right() + 1 - 400, available.top() + 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDialog sheet;
    // Centred on a 400-pixel window, a 600-pixel sheet would reach 100 pixels past it on either
    // side. The minimum stays 20 pixels below the screen's width, so that a place on the screen
    // exists: an area 500 wide gives 480.
    sheet.setMinimumWidth(std::min(600, available.width() - 20));
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(new QLabel(QStringLiteral("Clone Repository")));
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    KDBeginSheet(&sheet, &window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_LE(sheet.frameGeometry().right(), available.right());
    // Moving the sheet left to clear the right edge must not push it out on the other side.
    EXPECT_GE(sheet.frameGeometry().left(), available.left());
    sheet.reject();
}

// A report waiting behind another is dropped with its window: the window that goes deletes the
// report ahead first, and the one behind never opens on the window being destroyed (which
// crashed reading its sheets).
TEST(KDSheet, aReportWaitingBehindAnotherGoesWithItsWindowUnopened)
{
    // Notes that a Show event was delivered and returns false, so the event still reaches the
    // widget. The note stays true once set.
    struct ShowWatch : QObject {
        bool shown = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            shown = shown || event->type() == QEvent::Show;
            return false;
        }
    };
    for (int round = 0; round < 10; ++round) {
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QLabel(QStringLiteral("Working Copy")));
        window->resize(600, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto* first =
            new QMessageBox(QMessageBox::Warning, QStringLiteral("Fetch of origin failed."), QString());
        auto* second =
            new QMessageBox(QMessageBox::Warning, QStringLiteral("Fetch of backup failed."), QString());
        // The first report has nothing to wait for and shows at once; the second, begun with the
        // same turn, stays hidden as long as the first is up.
        KDBeginSheet(first, window.get(), nullptr, KDSheetTurn::AfterEarlierReports);
        KDBeginSheet(second, window.get(), nullptr, KDSheetTurn::AfterEarlierReports);
        ASSERT_TRUE(first->isVisible());
        ASSERT_FALSE(second->isVisible());
        // The watch is declared after the window and is not owned by it, so it can still be read
        // once the reports are gone.
        ShowWatch watch;
        second->installEventFilter(&watch);
        // From here on first and second must not be touched, as they go with the window.
        window.reset();
        // An opening of the second report that had been queued for a later turn would run here and
        // be caught by the watch.
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.shown) << "round " << round;
    }
}

// Each window keeps a note of its last report for the next one to wait behind; the note goes with
// the window, so that closed windows leave nothing behind.
TEST(KDSheet, aWindowsNoteOfItsLastReportGoesWithTheWindow)
{
    // The count covers the whole process, so the test compares with the value at its start and
    // does not expect zero.
    const std::size_t before = KDNumberOfWindowsWithReports();
    {
        QMainWindow window;
        window.setCentralWidget(new QLabel(QStringLiteral("Working Copy")));
        window.resize(600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Fetch failed."), QString());
        KDBeginSheet(alert, &window, nullptr, KDSheetTurn::AfterEarlierReports);
        // The note exists as soon as the report has begun; the closing brace then destroys the
        // window with the alert still open.
        EXPECT_EQ(KDNumberOfWindowsWithReports(), before + 1);
    }
    EXPECT_EQ(KDNumberOfWindowsWithReports(), before);
}
