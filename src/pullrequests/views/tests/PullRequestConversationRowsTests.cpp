/*
 * Exercises the pull request conversation list, and in the last test the commit list, against a
 * real Git repository, and checks what rows paint and what their buttons, marks and menus do.
 * SetUp builds the repository, the accounts and the saved comments; a test may change and save
 * more, then hands the pull request to a controller and shows its view. Rows and signature marks
 * arrive later, so tests pump the main queue until the expected one is there before they touch it.
 * Rows are found by their text in the model, while painted text comes from rendering part of the
 * viewport into a recorder. User defaults and the dialogue controller are shared beyond a single
 * test, so what a test leaves there has to be undone.
 */
#include "NotificationCenter.h"
#include "OpenMenuStep.h"
#include "PaintWatcher.h"
#include "PaintedTextRecorder.h"
#include "PullRequestCommitsFixture.h"
#include "RecordingURLOpener.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLDialogueWindowController.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitViewHelpers.h"
#include "VLPopover.h"
#include "VLPullRequestsCommitsModel.h"
#include "VLPullRequestsCommitsViewController.h"
#include "VLPullRequestsConversationCellDelegate.h"
#include "VLPullRequestsConversationModel.h"
#include "VLPullRequestsConversationViewController.h"
#include "VLRepositoryUIController.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestController.h"
#include "VLServicesPullRequestCommentViewController.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

namespace {

// Searches depth first: a row's own text is compared before its children are entered, so the first
// of several equal texts in display order wins. The whole text must match, case included, and only
// column 0 is followed. An invalid index means the top level when passed as parent and "not found"
// when returned.
QModelIndex rowWithText(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString() == text)
            return index;
        if (const QModelIndex found = rowWithText(model, text, index); found.isValid())
            return found;
    }
    return {};
}

// topic's last commit is signed with a key of the test's own gpg home. The pull request is ada's;
// its conversation holds ada's comment with her own reply, ada's deleted comment, eve's comment
// and one by zed, ada's account on Azure DevOps. ada and zed are accounts of this user, eve is not.
class PullRequestConversationRows : public PullRequestRepositoryFixture {
protected:
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        // Only the unsigned commits are imported. The signed one is added on topic by git below,
        // which leaves "Add login form" at topic~1.
        makeRepository(fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                        fastImportFile("README.md", "start\n")) +
                       fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 2, 10, "Add login form",
                                        fastImportFile("login.txt", "form\n")));
        const QString key = gpgHome.makeKey(QStringLiteral("Ada <ada@example.test>"));
        // The gpg program goes into the repository's configuration and so holds for later git runs
        // there too, while the signing key is passed with -c to the one commit that needs it.
        folders.git({QStringLiteral("config"), QStringLiteral("gpg.program"), gpgHome.gpgPath()}, QStringLiteral("repo"));
        // git commit extends the branch that is checked out. Without this step the signed commit
        // would not become topic's tip, which the pull request and the signature tests take it to
        // be.
        folders.git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("topic")}, QStringLiteral("repo"));
        // Nothing has changed in the working tree, so git would refuse the commit without
        // --allow-empty.
        folders.git({QStringLiteral("-c"), QStringLiteral("user.signingkey=") + key, QStringLiteral("commit"), QStringLiteral("-q"),
                     QStringLiteral("-S"), QStringLiteral("--allow-empty"), QStringLiteral("-m"), QStringLiteral("Signed change")},
                    QStringLiteral("repo"));
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        ada->setValid(true);
        // Set on the service, not the account, so it covers eve's comments as well as ada's, as
        // both accounts belong to this service. The Azure DevOps service is not given it here.
        ada->service()->setValue(QStringLiteral("supportsPullRequestCommentReplies"), true);
        ErrorPtr error;
        // Unlike ada and zed, eve gets no authentication method and is not marked valid.
        auto eve = VLServiceAccount::userServiceAccountWithService(ada->service(), QStringLiteral("eve"));
        auto azure = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::AzureDevOps, mainContext(), &error);
        auto zed = VLServiceAccount::userServiceAccountWithService(azure, QStringLiteral("zed"));
        zed->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        zed->setValid(true);
        // The hash has to be read after the signed commit is made, or the pull request would end
        // at "Add login form".
        pullRequest = makePullRequest(1, hash(QStringLiteral("topic")));
        pullRequest->setBody(QStringLiteral("Adds the login form."));
        own = addComment(QStringLiteral("10"), ada, QStringLiteral("Mine"), 1);
        addComment(QStringLiteral("11"), ada, QStringLiteral("My reply"), 2)->setParentComment(own);
        // The null body is what makes this the deleted comment: its row's text is just "ada: " and
        // it paints a notice in place of a body.
        addComment(QStringLiteral("12"), ada, QString(), 3);
        addComment(QStringLiteral("13"), eve, QStringLiteral("Theirs"), 4);
        addComment(QStringLiteral("14"), zed, QStringLiteral("From Azure"), 5);
        // A failed save ends SetUp here. GoogleTest then skips the test's body but still runs
        // TearDown.
        ASSERT_TRUE(mainContext().save(&error));
        UserDefaults::standardUserDefaults().setValue(QStringLiteral("VLUserDefaultsHistoryVerifiesGPGSignatures"), true);
    }
    void TearDown() override
    {
        // The standard defaults outlive the fixture, so a value left behind would reach the next
        // test. The key is removed, not set back to an earlier value.
        UserDefaults::standardUserDefaults().removeObject(QStringLiteral("VLUserDefaultsHistoryVerifiesGPGSignatures"));
        PullRequestRepositoryFixture::TearDown();
    }
    // Creates a comment dated 3 January 2026 at the given minute past 10:00 UTC, so 4 means 10:04;
    // the minute must lie between 0 and 59. It is attached to pullRequest, which must exist by
    // then, and the caller has to save the context. SetUp uses the identifiers 10 to 14, so tests
    // that add a comment start at 15.
    std::shared_ptr<VLServicePullRequestComment> addComment(const QString& identifier,
                                                            const std::shared_ptr<VLServiceAccount>& author,
                                                            const QString& body, int minutes)
    {
        auto comment = VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(
            identifier, 1, QDateTime(QDate(2026, 1, 3), QTime(10, minutes), QTimeZone::utc()), mainContext());
        comment->setUser(author);
        comment->setBody(body);
        pullRequest->addToMany(QStringLiteral("comments"), comment);
        return comment;
    }
    // Call this once the test's data is saved. The fixed size matters to the tests that measure
    // wrapping and row heights. The rows may not be there yet on return, so callers wait for the
    // one they need.
    void show()
    {
        conversation.setRepository(record);
        conversation.setPullRequest(pullRequest);
        conversation.view()->resize(700, 900);
        conversation.view()->show();
        conversation.update();
    }
    // What the row's painting writes.
    QStringList paintedTexts(const QModelIndex& index) const
    {
        // Rendering is limited to the row's rectangle, so neighbouring rows add no text. The row
        // must be scrolled into view first, as what lies outside the viewport is not drawn. The
        // index must be valid too: an invalid one has an empty rectangle, and Qt takes an empty
        // region to mean the whole widget.
        QTreeView* outline = conversation.outlineView();
        PaintedTextRecorder recorder(outline->viewport()->size());
        outline->viewport()->render(&recorder, QPoint(), QRegion(outline->visualRect(index)));
        return recorder.texts();
    }
    // Asks the delegate itself where it puts the row's buttons, so clicks follow its layout. The
    // point is in viewport coordinates; a command the row does not offer gives (0, 0). The cast is
    // unchecked and relies on the outline using this delegate class.
    QPoint centreOfAction(const QModelIndex& index, const QString& command) const
    {
        QTreeView* outline = conversation.outlineView();
        QStyleOptionViewItem option;
        option.initFrom(outline->viewport());
        option.rect = outline->visualRect(index);
        const auto* delegate = static_cast<VLPullRequestsConversationCellDelegate*>(outline->itemDelegate());
        for (const auto& [name, rect] : delegate->actionRects(option, index))
            if (name == command)
                return rect.center();
        return {};
    }

    TemporaryGPGHome gpgHome;
    std::shared_ptr<VLServicePullRequest> pullRequest;
    // Comment 10, kept so that tests can change its body or its update time before the view is
    // shown.
    std::shared_ptr<VLServicePullRequestComment> own;
    // Declared last and therefore destroyed first, while the pull request and the gpg home still
    // exist.
    VLPullRequestsConversationViewController conversation;
};

} // namespace

// Each description and comment row shows the buttons its author allows: the user's own comments
// Edit and Delete, Reply on anyone's where the service threads them, no Edit or Delete on a
// deleted comment (which says so) nor on someone else's, nothing on Azure DevOps; Edit opens the
// comment's dialogue with its text.
TEST_F(PullRequestConversationRows, eachRowOffersWhatItsAuthorMayDo)
{
    show();
    QAbstractItemModel& model = *conversation.model();
    // Waits for the comment with the latest date; the loop below then asserts that the other rows
    // are there as well.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowWithText(model, QStringLiteral("zed: From Azure")).isValid(); }, 20000));
    struct Case {
        const char* row;
        QStringList buttons;
    };
    // A row's text is its author, a colon and the body. Since rowWithText compares whole strings,
    // "ada: " finds the deleted comment and not "ada: Mine". The buttons are compared as ordered
    // lists, so their painted order counts too.
    const QList<Case> cases{
        {"ada: Adds the login form.", {"Edit"}},
        {"ada: Mine", {"Edit", "Delete", "Reply"}},
        {"ada: My reply", {"Edit", "Delete", "Reply"}},
        {"ada: ", {"Reply"}},
        {"eve: Theirs", {"Reply"}},
        {"zed: From Azure", {}},
    };
    const QStringList buttonTitles{"Edit", "Delete", "Reply"};
    for (const Case& c : cases) {
        const QModelIndex index = rowWithText(model, QString::fromUtf8(c.row));
        ASSERT_TRUE(index.isValid()) << c.row;
        conversation.outlineView()->scrollTo(index);
        QStringList shown;
        // The row also paints its title and body; only texts that are exactly a button's title are
        // kept.
        for (const QString& text : paintedTexts(index))
            if (buttonTitles.contains(text))
                shown << text;
        EXPECT_EQ(shown, c.buttons) << c.row;
    }
    EXPECT_TRUE(paintedTexts(rowWithText(model, QStringLiteral("ada: "))).contains(QStringLiteral("This comment has been deleted.")));

    const QModelIndex mine = rowWithText(model, QStringLiteral("ada: Mine"));
    conversation.outlineView()->scrollTo(mine);
    // Sent to the viewport, not the outline, because item views take their mouse events there and
    // the point is in its coordinates.
    QTest::mouseClick(conversation.outlineView()->viewport(), Qt::LeftButton, {}, centreOfAction(mine, "editComment:"));
    VLServicesPullRequestCommentViewController* editor = nullptr;
    // The sheet is looked up again on each try, as it may not exist yet. A different dialogue
    // gives a null cast and the wait goes on, so editor is non-null and visible once the assertion
    // has passed.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        VLDialogueWindowController* sheet = VLServicePullRequestController::sharedController().dialogueWindowController();
        editor = sheet ? dynamic_cast<VLServicesPullRequestCommentViewController*>(sheet->dialogueViewController()) : nullptr;
        return editor && editor->view()->isVisible();
    }));
    EXPECT_EQ(editor->bodyField()->toPlainText(), QStringLiteral("Mine"));
    editor->view()->window()->close();
    // The shared controller lives until exit; the sheet it showed must not.
    EXPECT_TRUE(pumpMainQueueUntil(
        [] { return !VLServicePullRequestController::sharedController().dialogueWindowController(); }));
}

// The signed commit carries its mark, which opens the signature's details; its menu copies the
// hash and shows the commit.
TEST_F(PullRequestConversationRows, aCommitShowsItsSignatureAndItselfFromItsRow)
{
    show();
    QAbstractItemModel& model = *conversation.model();
    const QString signedHash = hash(QStringLiteral("topic"));
    // A commit's row reads as the first seven characters of its hash, a space and the subject.
    const QString signedRow = signedHash.left(7) + QStringLiteral(" Signed change");
    QModelIndex commit;
    // The row can exist before its signature is known, so both are required. The index is fetched
    // anew on each try because a plain QModelIndex must not be kept across changes to the model.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            commit = rowWithText(model, signedRow);
            return commit.isValid() && commit.data(VLPullRequestsConversationModel::CanShowSignatureRole).toBool();
        },
        30000))
        << "the signature pass";
    // topic~1 is the imported commit, which carries no signature; it must still be without a mark
    // when the signed one has got its own.
    EXPECT_FALSE(rowWithText(model, hash(QStringLiteral("topic~1")).left(7) + QStringLiteral(" Add login form"))
                     .data(VLPullRequestsConversationModel::CanShowSignatureRole)
                     .toBool());
    QTreeView* outline = conversation.outlineView();
    outline->scrollTo(commit);
    const QRect mark = VLPullRequestsConversationCellDelegate::signatureRect(outline->visualRect(commit));
    // The click is delivered before mouseClick returns, so the controller has to exist on the next
    // line, while the popover may take a little longer to become visible.
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, mark.center());
    ASSERT_NE(conversation.signatureViewController(), nullptr);
    EXPECT_EQ(conversation.signatureViewController()->shownContentName(), QStringLiteral("signatureDetails"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return conversation.signatureViewController()->view()->isVisible(); }));
    conversation.signatureViewController()->view()->window()->close();

    const auto menu = conversation.menuForIndex(commit);
    ASSERT_TRUE(menu);
    QStringList titles;
    // Writes each entry as its text plus "+" if enabled or "-" if disabled, and a separator as a
    // lone "-". One list comparison then covers wording, order and state.
    for (QAction* action : menu->actions())
        titles << (action->isSeparator() ? QStringLiteral("-")
                                         : action->text() + (action->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")));
    EXPECT_EQ(titles, (QStringList{"Copy Commit Hash+", "-", "Show Commit “" + signedHash.left(7) + "”+"}));
    QString shown;
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowCommitNotification), nullptr, [&](const Notification& notification) {
            shown = notification.userInfo.value(QString::fromLatin1(VLRepositoryUIRevisionKey)).toString();
        });
    // The last entry is Show Commit. Its result is read on the next line without pumping the
    // queue, so the notification has to arrive during trigger(), and it must carry the full hash
    // although the title shows seven characters.
    menu->actions().last()->trigger();
    EXPECT_EQ(shown, signedHash);
}

// A comment's web links are reached with the Menu key on its row: its menu opens each, an
// ampersand read as itself; a link to a local file is no item.
TEST_F(PullRequestConversationRows, theMenuKeyOnACommentOffersItsWebLinks)
{
    // The same address appears twice, once before a comma and once before a word. It must give a
    // single menu entry, without the comma.
    own->setBody(
        QStringLiteral("See https://example.test/docs, [the guide](https://example.test/guide?a=1&b=2), "
                       "[a file](file:///etc/passwd) and https://example.test/docs again."));
    ASSERT_TRUE(mainContext().save(nullptr));
    RecordingURLOpener browser;
    show();
    QAbstractItemModel& model = *conversation.model();
    QModelIndex comment;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            // Matches the start of the text only, so the test need not know how the links read in
            // the row. value(0) turns an empty result into an invalid index, which keeps the wait
            // going.
            const QModelIndexList found =
                model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("ada: See"), 1,
                            Qt::MatchStartsWith | Qt::MatchRecursive);
            comment = found.value(0);
            return comment.isValid();
        },
        20000));
    QTreeView* outline = conversation.outlineView();
    outline->setFocus();
    // The position of the menu request is taken from the current row, so that row must be set and
    // scrolled into view before the cursor rectangle is read below.
    outline->setCurrentIndex(comment);
    outline->scrollTo(comment);
    QStringList titles;
    // Set up before the key event is sent, because the titles are compared as soon as sendEvent
    // returns. The entries are read while the menu is open; it is closed before the guide's action
    // is triggered.
    const OpenMenuStep readMenu([&](QMenu& menu) {
        QAction* guide = nullptr;
        for (QAction* item : menu.actions())
            if (!item->isSeparator() && item->isEnabled()) {
                titles << item->text();
                if (item->text().contains(QStringLiteral("guide")))
                    guide = item;
            }
        menu.close();
        if (guide)
            guide->trigger();
    });
    // What the window system sends for the Menu key: a keyboard request at the current row.
    const QPoint at = outline->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, outline->mapToGlobal(at));
    QApplication::sendEvent(outline, &menuKey);
    // In a Qt action's text "&&" shows one ampersand, while a single "&" would turn the b into a
    // shortcut key. The address that is opened still has just one.
    EXPECT_EQ(titles, (QStringList{"Edit Comment…", "Delete Comment…", "Reply…",
                                   "Open Link “https://example.test/docs”",
                                   "Open Link “https://example.test/guide?a=1&&b=2”"}));
    EXPECT_EQ(browser.openedURLs(), QList<QUrl>{QUrl(QStringLiteral("https://example.test/guide?a=1&b=2"))});
}

// Each description and comment row says who did what and when, its date in the style chosen under
// Preferences ▸ General (and again when that changes); the header counts the commits to merge.
TEST_F(PullRequestConversationRows, rowTitlesSayWhatEachAuthorDidAndWhenInTheChosenDateStyle)
{
    // Comment 10 was created on 3 January at 10:01, so this later update makes its row say
    // "edited". Comment 15 below has equal times and eve's is given no update time, so both say
    // "commented".
    const QDateTime edited(QDate(2026, 1, 4), QTime(9, 30), QTimeZone::utc());
    own->setUpdatedAt(edited);
    // The time addComment gave eve's comment in SetUp, from its minute 4.
    const QDateTime theirs(QDate(2026, 1, 3), QTime(10, 4), QTimeZone::utc());
    // As services write an unedited comment: updated when created.
    addComment(QStringLiteral("15"), own->user(), QStringLiteral("Unedited"), 6)
        ->setUpdatedAt(QDateTime(QDate(2026, 1, 3), QTime(10, 6), QTimeZone::utc()));
    pullRequest->setNumberOfCommits(2);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString dateFormat = QString::fromLatin1(VLUserDefaultsDateFormat);
    defaults.setValue(dateFormat, QString::fromLatin1(VLUserDefaultsDateFormatAbsolute));
    // The guard also runs when an assertion leaves the test early, so the chosen style does not
    // reach later tests. It holds references, which is sound because both variables are declared
    // before it.
    const auto restore = qScopeGuard([&] { defaults.removeObject(dateFormat); });
    show();
    QAbstractItemModel& model = *conversation.model();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return rowWithText(model, QStringLiteral("eve: Theirs")).isValid(); }, 20000));
    // The expected date comes from the application's own formatter in local time, so the test
    // holds in whatever time zone and language it runs.
    const auto dated = [](const QDateTime& date, VLGitViewHelpers::DateFormatStyle style) {
        return VLGitViewHelpers::localizedStringValueFromDate(date.toLocalTime(), style, true);
    };
    const auto absolute = VLGitViewHelpers::DateFormatStyle::Absolute;
    // Finds, scrolls to and paints the row anew on each call, so a later call shows the effect of
    // a changed preference.
    const auto painted = [&](const char* row) {
        const QModelIndex index = rowWithText(model, QString::fromUtf8(row));
        conversation.outlineView()->scrollTo(index);
        return paintedTexts(index);
    };
    EXPECT_TRUE(
        painted("ada: Adds the login form.")
            .contains("ada created this pull request on " + dated(pullRequest->createdAt(), absolute)));
    EXPECT_TRUE(painted("ada: Mine").contains("ada edited on " + dated(edited, absolute)));
    EXPECT_TRUE(painted("eve: Theirs").contains("eve commented on " + dated(theirs, absolute)));
    EXPECT_TRUE(painted("ada: Unedited")
                    .contains("ada commented on " +
                              dated(QDateTime(QDate(2026, 1, 3), QTime(10, 6), QTimeZone::utc()), absolute)));
    EXPECT_EQ(model.index(0, 0).data(VLPullRequestsConversationModel::InfoRole).toString(),
              QStringLiteral("ada wants to merge 2 commits into main from topic"));

    // The view is neither updated nor waited for after this change, so the very next painting has
    // to use the new style.
    defaults.setValue(dateFormat, QString::fromLatin1(VLUserDefaultsDateFormatRelative));
    EXPECT_TRUE(
        painted("eve: Theirs")
            .contains("eve commented on " + dated(theirs, VLGitViewHelpers::DateFormatStyle::Relative)));
}

// A row is as tall as what it shows: a one-line comment takes its title's line, its text's line
// and the margins, at the width it is drawn at.
TEST_F(PullRequestConversationRows, aOneLineCommentsRowIsSizedToItsText)
{
    show();
    QAbstractItemModel& model = *conversation.model();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return rowWithText(model, QStringLiteral("eve: Theirs")).isValid(); }, 20000));
    QTreeView* outline = conversation.outlineView();
    const QModelIndex theirs = rowWithText(model, QStringLiteral("eve: Theirs"));
    outline->scrollTo(theirs);
    // With a line height of 16 pixels, for example, the row must be between 32 and 72 pixels tall:
    // at least two lines, at most three lines plus 24.
    const int line = outline->fontMetrics().height();
    const int height = outline->visualRect(theirs).height();
    EXPECT_GE(height, 2 * line);
    EXPECT_LE(height, 3 * line + 24)
        << "a line of text needs no more than the title's, its own and the margins";
}

// A comment's code block with a line longer than the row is drawn whole, its line wrapped within
// the row, as a paragraph is: the list is never scrolled sideways, so nothing may run past its edge.
TEST_F(PullRequestConversationRows, aLongLineOfCodeWrapsWithinItsRow)
{
    // 300 letters without a space leave no word boundary to wrap at, so the line has to be broken
    // between letters.
    const QString code = QStringLiteral("y").repeated(300);
    addComment(QStringLiteral("15"), ada, QStringLiteral("```\n") + code + QStringLiteral("\n```"), 6);
    ASSERT_TRUE(mainContext().save(nullptr));
    show();
    QAbstractItemModel& model = *conversation.model();
    // The row's text has the comment's line breaks as spaces, hence the fences and the code on one
    // line here.
    const auto codeRow = [&] { return rowWithText(model, QStringLiteral("ada: ``` ") + code + QStringLiteral(" ```")); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return codeRow().isValid(); }, 20000));
    QTreeView* outline = conversation.outlineView();
    outline->scrollTo(codeRow());
    PaintedTextRecorder recorder(outline->viewport()->size());
    outline->viewport()->render(&recorder, QPoint(), QRegion(outline->visualRect(codeRow())));
    qsizetype drawn = 0;
    // A wrapped line is painted in several pieces. Three y's in a row tell the code from other
    // text, and each piece must end within the viewport's width.
    for (qsizetype text = 0; text < recorder.texts().size(); ++text) {
        if (!recorder.texts().at(text).contains(QStringLiteral("yyy")))
            continue;
        drawn += recorder.texts().at(text).count(QLatin1Char('y'));
        EXPECT_LE(recorder.textSpans().at(text).second, outline->viewport()->width())
            << recorder.texts().at(text).size() << " characters run past the row's edge";
    }
    // A total of 300 means that no letter was cut off and none was drawn twice.
    EXPECT_EQ(drawn, code.size());
}

// A title longer than the row is read whole in the conversation's header, in lines within the row,
// where it was cut off after a line as the list's row cuts it.
TEST_F(PullRequestConversationRows, aLongTitleWrapsWithinTheHeader)
{
    // Six times 45 characters, less the trailing space, make a title of 269.
    const QString title =
        QStringLiteral("Make the login form accept a longer password ").repeated(6).trimmed();
    pullRequest->setTitle(title);
    ASSERT_TRUE(mainContext().save(nullptr));
    show();
    QAbstractItemModel& model = *conversation.model();
    const QString shown = QStringLiteral("#1 ") + title;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowWithText(model, shown).isValid(); }, 20000));
    QTreeView* outline = conversation.outlineView();
    const QModelIndex header = rowWithText(model, shown);
    PaintedTextRecorder recorder(outline->viewport()->size());
    outline->viewport()->render(&recorder, QPoint(), QRegion(outline->visualRect(header)));
    QString drawn;
    for (qsizetype text = 0; text < recorder.texts().size(); ++text) {
        // Pieces that are not part of the title, such as the header's other texts, are skipped.
        // The rest are trimmed and joined with one space, which rebuilds the title only if its
        // lines come whole, once and in order.
        const QString line = recorder.texts().at(text).trimmed();
        if (line.isEmpty() || !shown.contains(line))
            continue;
        drawn += line + QLatin1Char(' ');
        EXPECT_LE(recorder.textSpans().at(text).second, outline->viewport()->width()) << line.toStdString();
    }
    EXPECT_EQ(drawn.simplified().toStdString(), shown.toStdString());
}

// The Commits tab's signature pass marks the signed commit in place: the row on screen is painted
// again with its mark, the unsigned one stays without.
TEST_F(PullRequestConversationRows, theCommitsTabRepaintsTheSignedCommitWithItsMark)
{
    VLPullRequestsCommitsViewController commits;
    // The commit list is flat, so the top level is enough. The subject has a role of its own here
    // and is compared without the hash.
    const auto rowOfSubject = [&](const QString& subject) {
        const QAbstractItemModel& model = *commits.model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (const QModelIndex index = model.index(row, 0);
                index.data(VLPullRequestsCommitsModel::SubjectRole).toString() == subject)
                return index;
        return QModelIndex();
    };
    const auto isMarked = [](const QModelIndex& index) {
        return index.isValid() && index.data(VLPullRequestsCommitsModel::CanShowSignatureRole).toBool();
    };
    commits.setRepository(record);
    commits.setPullRequest(pullRequest);
    commits.view()->resize(700, 500);
    commits.view()->show();
    bool paintedMarked = false;
    QTreeView* outline = commits.outlineView();
    // Stays true once a paint event has touched the signed row while the model already had it
    // marked. Waiting for the model's role alone would not show that the row was repainted.
    PaintWatcher watcher([&](const QRect& region) {
        const QModelIndex signedRow = rowOfSubject(QStringLiteral("Signed change"));
        paintedMarked = paintedMarked || (isMarked(signedRow) && region.intersects(outline->visualRect(signedRow)));
    });
    // Installed before update(), so that no painting it causes is missed. The watcher is declared
    // after commits and so destroyed first, and Qt drops a destroyed filter by itself.
    outline->viewport()->installEventFilter(&watcher);
    commits.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return paintedMarked; }, 30000)) << "the signature pass";
    EXPECT_FALSE(isMarked(rowOfSubject(QStringLiteral("Add login form"))));
    const QModelIndex signedRow = rowOfSubject(QStringLiteral("Signed change"));
    // The watcher only shows that the marked row was painted; this rendering checks that the
    // mark's text is part of what is drawn.
    PaintedTextRecorder recorder(outline->viewport()->size());
    outline->viewport()->render(&recorder, QPoint(), QRegion(outline->visualRect(signedRow)));
    EXPECT_TRUE(recorder.texts().contains(QStringLiteral("Verified"))) << recorder.texts().join(QLatin1Char('|')).toStdString();
}
