/*
 * Drives real git and gpg over a throwaway repository and checks how signatures are read and then
 * shown to the user. Each test makes a temporary keyring first, signs commits or tags with its
 * keys, and only then spoils the configuration or the keyring where the case calls for it. The
 * results are checked either straight from the readers, as git's status letters, or through the
 * popover, the commit view's badge, the tag badges and the marks in the history list. Views get
 * their answers by way of the main queue, so the tests pump it until the awaited state appears and
 * read the labels afterwards.
 */
#include "GitRunner.h"
#include "HistoryWindowFixture.h"
#include "SSHKeyPair.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLAvatarImageView.h"
#include "VLCommitChangesetViewController.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLCommitViewController.h"
#include "VLGPGSignature.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitTag.h"
#include "VLGitTagManager.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListCellView.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryViewSettingsController.h"
#include "VLTagSignaturePopoverPresenter.h"
#include "VLViewStyles.h"
#include "ZODivGPGSignature.h"
#include "ZODivRepository.h"
#include "ZODivTagCommands.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QThread>

namespace {

// The helpers work on one repository, always at "repo" under the fixture's folders, which is also
// where hashOf looks. Those that sign need a keyring holding the secret key, so a TemporaryGPGHome
// has to exist before they are called.
class SignaturePopoverTest : public HistoryWindowFixture {
protected:
    // The commit view of a revision, shown, once its signature's badge is.
    static bool showsSignatureBadge(VLCommitViewController& commitView,
                                    const std::shared_ptr<VLGitRepository>& record, const QString& revision)
    {
        // The view gets only the record and a revision, never a signature: what the badge says is
        // what the view found for itself.
        commitView.setRepository(record);
        commitView.setArguments({.revision = revision});
        commitView.view()->resize(900, 500);
        commitView.view()->show();
        // A window that never appears ends the helper here with false, so callers assert on the
        // result before they touch the badge.
        if (!QTest::qWaitForWindowExposed(commitView.view()))
            return false;
        // Asked for directly, so that the view has taken in its arguments before the wait for the
        // badge begins.
        commitView.update();
        // isVisible() is true only when every ancestor is shown as well, which is why the view had
        // to be shown first. The badge comes by way of the main queue, so a single look at it here
        // could be too early.
        return pumpMainQueueUntil(
            [&] { return commitView.changesetViewController().signatureButton()->isVisible(); });
    }
    // The repository, made with one unsigned commit; that commit.
    QString repositoryWithAnUnsignedCommit()
    {
        folders.makeRepository("repo", false);
        folders.writeFile("repo/plain.txt", "plain\n");
        folders.commitAll("repo", "unsigned");
        return hashOf("HEAD");
    }
    // A commit signed by the key, as git signs with the gpg on PATH.
    QString signedCommit(const QString& name, const QString& key)
    {
        // The name serves as path, content and commit subject at once: signedCommit("good.txt",
        // key) makes a commit whose subject is "good.txt", and the list tests find its row by
        // that.
        folders.writeFile("repo/" + name, name.toUtf8());
        // The "--" ends git's options, so the name is taken as a path whatever it starts with.
        folders.git({"add", "--", name}, "repo");
        // The key is set with -c for this one command and leaves nothing in the repository's
        // config, so that successive commits can be signed by different keys.
        folders.git({"-c", "user.signingkey=" + key, "commit", "--quiet", "-S", "-m", name}, "repo");
        return hashOf("HEAD");
    }

    // Reads a label of the page now shown, because the details page and the cannot-be-checked page
    // both have a "signatureStatus" and a search of the whole popover could find the wrong one.
    // "(none)" means that the page has no such label; a label that is there but empty gives an
    // empty string.
    static QString text(VLGPGSignaturePopoverViewController& popover, const char* name)
    {
        // With no page of that name there is no place to search, and the answer is "(none)" as for
        // a missing label.
        const QWidget* shown = popover.view()->findChild<QWidget*>(popover.shownContentName());
        const auto* label = shown ? shown->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QStringLiteral("(none)");
    }
};

} // namespace

// Five commits are checked in one call, and their signatures are then put one after another into
// the same popover. The last part goes through the commit view instead, which has to arrive at the
// same result from the revision alone.
TEST_F(SignaturePopoverTest, showsWhatGitFoundForGoodUnknownExpiredAndMissingSignatures)
{
    // Lives to the end of the test, since the keys are needed both for signing and for each later
    // check.
    TemporaryGPGHome home;
    // The name holds a letter outside ASCII, so the test also covers its way from gpg through git
    // to the label.
    const QString good = home.makeKey(QStringLiteral("Sïgner <signer@example.com>"));
    const QString unsignedCommit = repositoryWithAnUnsignedCommit();
    const QString goodCommit = signedCommit("good.txt", good);
    // A user ID with no address in it: the name must still be found, and the e-mail line has
    // nothing to show.
    const QString nameless = home.makeKey(QStringLiteral("Nameless Signer"));
    const QString namelessCommit = signedCommit("nameless.txt", nameless);
    // Made just before its one commit, so that a loaded machine still signs within its seconds.
    const QString expiring =
        home.makeKey(QStringLiteral("Brief <brief@example.com>"), QStringLiteral("seconds=3"));
    const QString expiredCommit = signedCommit("expired.txt", expiring);
    // Declared outside the block because both are used after it, when the second keyring is gone.
    QString unknownCommit;
    QString unknownKey;
    {
        // A key of another keyring: this one cannot check what it signed.
        const TemporaryGPGHome elsewhere;
        unknownKey = elsewhere.makeKey(QStringLiteral("Stranger <stranger@example.com>"));
        unknownCommit = signedCommit("unknown.txt", unknownKey);
    }
    // The key lives three seconds and the wait is four, so it has surely expired when git checks.
    // The signature was made in time; without the wait this case would read "Signature Good"
    // instead of "Key Expired".
    QThread::sleep(4); // past the short key's expiry

    ErrorPtr error;
    // Named, so that it lasts through the git call below; an unnamed temporary would be gone at
    // the end of its own statement.
    const GitRunner::MainThreadPermission checkHere;
    // The results are looked up by commit hash, so the order in which the hashes are passed does
    // not matter to the cases below.
    const auto signatures = ZODivGPGSignature::signaturesForCommitHashes(
        {unsignedCommit, goodCommit, namelessCommit, expiredCommit, unknownCommit},
        ZODivRepository::repositoryWithPath(folders.path("repo")), &error);
    ASSERT_TRUE(signatures) << error->debugDescription().toStdString();

    // The expected fingerprint is the last eight characters of what makeKey returned, not the
    // whole of it. "(none)" stands for a label the page does not have: the page for an unsigned
    // commit has none of the three.
    const struct {
        const char* name;
        QString commit;
        const char* content;
        const char* status;
        QString username;
        QString fingerprint;
    } cases[] = {
        {"good", goodCommit, "signatureDetails", "Signature Good", "Sïgner", good.right(8)},
        {"key without e-mail", namelessCommit, "signatureDetails", "Signature Good", "Nameless Signer",
         nameless.right(8)},
        {"expired key", expiredCommit, "signatureDetails", "Key Expired", "Brief", expiring.right(8)},
        {"unknown key", unknownCommit, "signatureCannotBeChecked", "Signature Cannot Be Checked", "(none)",
         "(none)"},
        {"unsigned", unsignedCommit, "signatureNotFound", "(none)", "(none)", "(none)"},
    };
    // One popover serves all the cases, so each also shows that nothing of the one before it stays
    // behind.
    VLGPGSignaturePopoverViewController popover;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        popover.setGpgSignature(
            VLGPGSignature::gpgSignatureWithZODivGPGSignature(signatures->value(testCase.commit)));
        // Called by hand, as nothing pumps the main queue between setting the signature and
        // reading the labels.
        popover.update();
        EXPECT_EQ(popover.shownContentName(), testCase.content);
        EXPECT_EQ(text(popover, "signatureStatus"), testCase.status);
        EXPECT_EQ(text(popover, "signatureUsername"), testCase.username);
        EXPECT_EQ(text(popover, "signatureFingerprint"), testCase.fingerprint);
    }
    // The loop ended on the unsigned commit, so the signature with the unknown key has to be set
    // again.
    popover.setGpgSignature(
        VLGPGSignature::gpgSignatureWithZODivGPGSignature(signatures->value(unknownCommit)));
    popover.update();
    EXPECT_EQ(text(popover, "signatureSigningKey"), unknownKey.right(8))
        << "git names the key it could not find";
    // Searched for in the whole view and kept, because it is looked at again further down with
    // another signature set.
    const auto* hint = popover.view()->findChild<QLabel*>(QStringLiteral("signatureMissingKeyHint"));
    ASSERT_TRUE(hint);
    // isHidden() and not isVisible(): this popover is never shown on screen, so isVisible() would
    // be false for every label in it.
    EXPECT_FALSE(hint->isHidden());
    popover.setGpgSignature(
        VLGPGSignature::gpgSignatureWithZODivGPGSignature(signatures->value(namelessCommit)));
    popover.update();
    const auto* email = popover.view()->findChild<QLabel*>(QStringLiteral("signatureEmail"));
    ASSERT_TRUE(email);
    EXPECT_TRUE(email->isHidden()) << "no empty line under the name";
    // A checked signature whose signer gpg cannot name keeps to its status and key: its key is no missing
    // one.
    ZODivGPGSignature unnamed = signatures->value(goodCommit);
    // A copy is changed here, so the entry in the results stays as git gave it. The status is
    // still that of a good signature, and only the signer is missing.
    unnamed.signer.clear();
    popover.setGpgSignature(VLGPGSignature::gpgSignatureWithZODivGPGSignature(unnamed));
    popover.update();
    // The missing signer decides the page, while the status text still follows from the status:
    // "Signature Good" on the page otherwise used for signatures that cannot be checked.
    EXPECT_EQ(popover.shownContentName(), "signatureCannotBeChecked");
    EXPECT_EQ(text(popover, "signatureStatus"), "Signature Good");
    EXPECT_TRUE(hint->isHidden());

    // The commit's badge opens the popover; the same signature again leaves the avatar alone.
    VLCommitViewController commitView;
    ASSERT_TRUE(showsSignatureBadge(commitView, makeRecord("repo"), goodCommit));
    VLCommitChangesetViewController& changeset = commitView.changesetViewController();
    EXPECT_EQ(changeset.signatureButton()->text(), "Signature Good");
    QTest::mouseClick(changeset.signatureButton(), Qt::LeftButton);
    VLGPGSignaturePopoverViewController& shown = changeset.signaturePopoverViewController();
    // The popover opens by way of the main queue, so its labels are read only after it is seen to
    // be visible.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shown.view()->isVisible(); }));
    EXPECT_EQ(shown.shownContentName(), "signatureDetails");
    EXPECT_EQ(text(shown, "signatureEmail"), "signer@example.com");
    EXPECT_EQ(shown.avatarImageView()->avatarName(), "Sïgner");
}

// gpg's status lines give "%" of a user ID as "%25", and git passes that on: the popovers of a
// commit and of a tag name the signer as the key does. Opened at the screen's edge, the commit's
// keeps to the screen once its texts are in, with its avatar.
TEST_F(SignaturePopoverTest, aSignerWithAPercentSignInItsNameReadsAsTheKeyNamesIt)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey(QStringLiteral("Zoë 100% Sure <zoe@example.com>"));
    folders.makeRepository("repo", false);
    const QString commit = signedCommit("signed.txt", key);
    // Signed with the same key as the commit, so both popovers have to give the same name although
    // they get their signatures by different ways.
    folders.git({"-c", "user.signingkey=" + key, "tag", "-s", "-m", "release", "v1.0"}, "repo");
    const auto record = makeRecord("repo");

    VLCommitViewController commitView;
    ASSERT_TRUE(showsSignatureBadge(commitView, record, commit));
    VLCommitChangesetViewController& changeset = commitView.changesetViewController();
    // The badge 100 pixels from the screen's right edge.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Moves the window sideways by the distance the badge lacks. With the screen's right edge at
    // 1919 and the badge at 700, the shift is 1919 - 100 - 700 = 1119, and the badge lands at
    // 1819. The height is left as it was.
    commitView.view()->move(
        commitView.view()->pos() +
        QPoint(screen.right() - 100 - changeset.signatureButton()->mapToGlobal(QPoint()).x(), 0));
    // Lets the move settle, so that the popover is placed by the badge's new position.
    drainMainQueue();
    QTest::mouseClick(changeset.signatureButton(), Qt::LeftButton);
    VLGPGSignaturePopoverViewController& shown = changeset.signaturePopoverViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shown.view()->isVisible(); }));
    // Being visible does not mean being filled: texts that arrive later can widen the popover, and
    // it is the final size that has to fit.
    drainMainQueue();
    EXPECT_EQ(text(shown, "signatureUsername"), "Zoë 100% Sure");
    EXPECT_TRUE(screen.contains(shown.view()->window()->frameGeometry()))
        << shown.view()->window()->frameGeometry().right() << " past " << screen.right();
    // Full width, so the popover was not made to fit by squeezing its avatar.
    EXPECT_EQ(shown.avatarImageView()->width(), 48);

    VLTagSignaturePopoverPresenter presenter;
    presenter.showSignatureOfTag(record, QStringLiteral("v1.0"), QRect(10, 10, 20, 10), *commitView.view());
    // Waits for the content as well as for the window, because the label read next is on the
    // details page only.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return presenter.isShown() &&
               presenter.popoverViewController().shownContentName() == "signatureDetails";
    }));
    EXPECT_EQ(text(presenter.popoverViewController(), "signatureUsername"), "Zoë 100% Sure");
}

// Three tags on two commits: "light" and "annotated" on the first, "v1.0" on the second. Clicks
// that must open nothing come before the one that opens the popover, because they are judged by
// there being no presenter yet.
TEST_F(SignaturePopoverTest, aSignedTagsBadgeInHistoryOpensWhatGitSaysOfItsSignatureAnUnsignedOneNothing)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey(QStringLiteral("Tägger <tagger@example.com>"));
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "first");
    // A lightweight tag is only a name for a commit and has no object that could carry a
    // signature; the annotated one below has an object but no signature in it. Both must count as
    // unsigned.
    folders.git({"tag", "light"}, "repo");
    folders.git({"tag", "-a", "-m", "unsigned", "annotated"}, "repo");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "second");
    folders.git({"-c", "user.signingkey=" + key, "tag", "-s", "-m", "release", "v1.0"}, "repo");
    VLTagSignaturePopoverPresenter::installInHistory();
    // The record knows its tags as a reload of the repository leaves them: which badge is of an
    // unsigned tag is read from there.
    const auto record = makeRecord("repo");
    // No completion handler is given; the end of the reload is seen by polling the record's tags
    // below.
    VLGitTagManager::managerWithRepository(record)->reloadWithCompletionHandler(nullptr);
    // Has three answers: no value while the record does not know the tag, then false or true. A
    // plain bool could not tell "not loaded yet" from "unsigned".
    const auto hasSignature = [&](const QString& name) -> std::optional<bool> {
        for (const auto& tag : record->allTags())
            if (tag->refName() == name)
                return tag->hasSignature();
        return std::nullopt;
    };
    // Each operand asks whether there is an answer, not what it is: for "light" an optional
    // holding false counts as true here.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return hasSignature("light") && hasSignature("annotated") && hasSignature("v1.0"); }));
    EXPECT_EQ(hasSignature("light"), false);
    EXPECT_EQ(hasSignature("annotated"), false);
    EXPECT_EQ(hasSignature("v1.0"), true);

    VLHistoryViewController* history = openHistory(record);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    // Both commits must be there and the loading over, or rows could still shift between finding a
    // badge and clicking it.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list.itemController().items().size() == 2 && !list.itemController().isLoading(); }));
    QTableView* view = list.commitListView();
    const auto* model = qobject_cast<const VLHistoryCommitListModel*>(view->model());
    ASSERT_TRUE(model);
    // Where the row shows the tag's badge, found over the row as the user's pointer would.
    const auto badgeCenter = [&](const QString& tagName) -> std::optional<QPoint> {
        for (int row = 0; row < model->rowCount(); ++row) {
            // Rows of other kinds are passed over, since only a commit row is asked for its commit
            // item.
            if (model->rowKind(row) != VLHistoryCommitListModel::RowKind::Commit)
                continue;
            const QRect rect = view->visualRect(model->index(row, 0));
            // Every second pixel is enough to hit a badge at least two pixels wide and high. The
            // click goes to the centre of the rectangle returned, so the coarse step does not
            // affect where it lands.
            for (int y = rect.top(); y <= rect.bottom(); y += 2)
                for (int x = rect.left(); x <= rect.right(); x += 2)
                    if (const auto badge = VLHistoryCommitListCellView::refBadgeAtPoint(
                            rect, model->commitItem(row), model->graphColumnCount(), model->cellSize(),
                            VLViewStyles::styles<VLCommitHistoryViewStyles>(), QPoint(x, y));
                        badge && badge->ref.refName() == tagName)
                        return badge->rect.center();
        }
        return std::nullopt;
    };
    // Looked up anew on each call. It gives null until a presenter has been made as a direct child
    // of the viewport, and so its absence shows that a click started nothing.
    const auto presenter = [&] {
        return view->viewport()->findChild<VLTagSignaturePopoverPresenter*>(QString(),
                                                                            Qt::FindDirectChildrenOnly);
    };

    // A click on the row beside its badges selects it and opens nothing.
    int firstCommitRow = 0;
    // Has no bound of its own: it relies on the commits waited for above being in the model.
    while (model->rowKind(firstCommitRow) != VLHistoryCommitListModel::RowKind::Commit)
        ++firstCommitRow;
    const QRect row = view->visualRect(model->index(firstCommitRow, 0));
    // Twenty pixels in from the right edge, away from the badges. visualRect() gives viewport
    // coordinates, so the click is sent to the viewport and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 20, row.center().y()));
    drainMainQueue();
    EXPECT_FALSE(presenter());

    // An unsigned tag, lightweight or annotated, has no signature: its badge opens nothing and asks
    // git nothing.
    for (const QString& name : {QStringLiteral("light"), QStringLiteral("annotated")}) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<QPoint> badge = badgeCenter(name);
        ASSERT_TRUE(badge);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, *badge);
        // Work queued by the click gets its turn first; otherwise the check for no presenter could
        // pass merely by being early.
        drainMainQueue();
        EXPECT_FALSE(presenter());
    }

    const std::optional<QPoint> center = badgeCenter(QStringLiteral("v1.0"));
    ASSERT_TRUE(center);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, *center);
    // The presenter comes into being only after the click, so it is tested for null before it is
    // asked anything.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return presenter() && presenter()->isShown() &&
               presenter()->popoverViewController().shownContentName() == "signatureDetails";
    }));
    VLGPGSignaturePopoverViewController& shown = presenter()->popoverViewController();
    EXPECT_EQ(text(shown, "signatureStatus"), "Signature Good");
    EXPECT_EQ(text(shown, "signatureUsername"), "Tägger");
    presenter()->popoverViewController().view()->window()->close();
    // The handler is static and outlives this window, so it is taken away before other tests open
    // a history.
    VLHistoryCommitListViewController::setTagBadgeHandler(nullptr);
}

// With verification switched on, the row's accessible description tells what its mark says. The
// list has a good signature, one by a key of another keyring, and an unsigned commit that must
// stay without a mark.
TEST_F(SignaturePopoverTest, aVerifyingListMarksEverySignedCommitAndItsMarkOpensThatSignature)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey(QStringLiteral("Sïgner <signer@example.com>"));
    repositoryWithAnUnsignedCommit();
    signedCommit("good.txt", key);
    QString unknownKey;
    {
        const TemporaryGPGHome elsewhere;
        unknownKey = elsewhere.makeKey(QStringLiteral("Stranger <stranger@example.com>"));
        signedCommit("unknown.txt", unknownKey);
    }
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString verifies = QString::fromLatin1(VLUserDefaultsHistoryVerifiesGPGSignatures);
    defaults.setValue(verifies, true);
    // Runs on every way out, a failed ASSERT included, so the setting does not reach later tests.
    const auto restore = qScopeGuard([&] { defaults.removeObject(verifies); });

    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    QTableView* view = list.commitListView();
    const auto* model = qobject_cast<const VLHistoryCommitListModel*>(view->model());
    ASSERT_TRUE(model);
    // Finds the row by its subject, and gives -1 while the list does not have it yet.
    const auto rowOf = [&](const QString& subject) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit &&
                model->index(row, 0).data().toString() == subject)
                return row;
        return -1;
    };
    // "(no row)" keeps a commit not listed yet apart from a listed one without a mark, whose
    // description is empty. It also lets the wait below poll while the list is still loading.
    const auto description = [&](const QString& subject) {
        const int row = rowOf(subject);
        return row < 0 ? QStringLiteral("(no row)")
                       : model->index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
    };
    // Only the good commit is waited for. The other two are read right after it, so their results
    // are expected to be in by then.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return description("good.txt") == "Signature Good"; }))
        << description("good.txt").toStdString();
    EXPECT_EQ(description("unknown.txt"), "Signature Cannot Be Checked");
    EXPECT_EQ(description("unsigned"), "");

    // "unknown.txt" has to stay last: the check after the loop reads the signing key left in the
    // popover by the last case.
    const struct {
        const char* subject;
        const char* content;
        const char* status;
    } cases[] = {
        {"good.txt", "signatureDetails", "Signature Good"},
        {"unknown.txt", "signatureCannotBeChecked", "Signature Cannot Be Checked"},
    };
    // The list has one popover for all its rows, which is why the wait in the loop asks for the
    // page's name and not only for visibility.
    VLGPGSignaturePopoverViewController& popover = list.signaturePopoverViewController();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.subject);
        const int row = rowOf(QString::fromLatin1(testCase.subject));
        ASSERT_GE(row, 0);
        // Computed from the same row rectangle, graph width, cell size and styles that the list
        // works with, so that the click falls on the mark itself.
        const QRect mark = VLHistoryCommitListCellView::signatureMarkRect(
            view->visualRect(model->index(row, 0)), model->commitItem(row), model->graphColumnCount(),
            model->cellSize(), VLViewStyles::styles<VLCommitHistoryViewStyles>());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark.center());
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return popover.view()->isVisible() && popover.shownContentName() == testCase.content; }));
        EXPECT_EQ(text(popover, "signatureStatus"), testCase.status);
        // Closed after each case, so that the next wait for visibility is met by a new opening and
        // not by this one.
        popover.view()->window()->close();
    }
    EXPECT_EQ(text(popover, "signatureSigningKey"), unknownKey.right(8)) << "the row's own signature";
}

// git reads a signature it could not check at all as none: a gpg.program that cannot run, an SSH
// signature without allowed signers. The list marks them as signed, unchecked.
// A gpg.program that runs but answers nothing gpg would: git reports the signed commit as unsigned and
// says nothing of why.
TEST_F(SignaturePopoverTest, aGPGProgramThatAnswersWithJunkLeavesSignedCommitsUncheckedNotUnsigned)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey(QStringLiteral("Signer <signer@example.com>"));
    const QString unsignedCommit = repositoryWithAnUnsignedCommit();
    const QString signedOne = signedCommit("gpg.txt", key);
    const QString junk = home.path() + QStringLiteral("/junk-gpg");
    // The first program writes lines that are no gpg status to both outputs, the second writes
    // nothing. Both exit with success, so the exit code does not give them away.
    for (const QByteArray& script : {QByteArray("#!/bin/sh\necho 'not gpg \\377'\necho 'no status' >&2\n"),
                                     QByteArray("#!/bin/sh\nexit 0\n")}) {
        QFile program(junk);
        // Truncated because the second round writes its script to the same path.
        ASSERT_TRUE(program.open(QIODevice::WriteOnly | QIODevice::Truncate));
        program.write(script);
        // Closed before git runs it: this writes out what is buffered, and Linux refuses to
        // execute a file that is still open for writing.
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set only after the commit was signed, since signing needed the real gpg.
        folders.git({"config", "gpg.program", junk}, "repo");

        ErrorPtr error;
        const GitRunner::MainThreadPermission checkHere;
        const auto signatures = ZODivGPGSignature::signaturesForCommitHashes(
            {unsignedCommit, signedOne}, ZODivRepository::repositoryWithPath(folders.path("repo")), &error);
        ASSERT_TRUE(signatures) << error->debugDescription().toStdString();
        // Git gives no sign of a signature here, so 'E' must come from more than its answer. The
        // unsigned commit beside it must keep 'N', or simply marking every commit as unchecked
        // would pass.
        EXPECT_EQ(signatures->value(signedOne).status, 'E') << script.toStdString();
        EXPECT_EQ(signatures->value(unsignedCommit).status, 'N') << script.toStdString();
    }
}

// log.showSignature makes git print gpg's own lines for a signed commit before its fields.
TEST_F(SignaturePopoverTest, signaturesReadTheSameWhenTheUserHasGitShowThemInItsLog)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey(QStringLiteral("Signer <signer@example.com>"));
    const QString unsignedCommit = repositoryWithAnUnsignedCommit();
    const QString signedOne = signedCommit("gpg.txt", key);
    // Set in the repository after the commits are made, so it bears on the reading only.
    folders.git({"config", "log.showSignature", "true"}, "repo");

    ErrorPtr error;
    const GitRunner::MainThreadPermission checkHere;
    // The signed commit comes first, so gpg's extra lines stand before its fields and also before
    // those of the unsigned commit. Neither may be misread because of them.
    const auto signatures = ZODivGPGSignature::signaturesForCommitHashes(
        {signedOne, unsignedCommit}, ZODivRepository::repositoryWithPath(folders.path("repo")), &error);
    ASSERT_TRUE(signatures) << error->debugDescription().toStdString();
    EXPECT_EQ(signatures->value(signedOne).status, 'G');
    EXPECT_EQ(signatures->value(unsignedCommit).status, 'N');
}

// Covers two ways for a check to fail outright: a gpg program that does not exist, for one commit
// and a tag, and an SSH signature with no allowed signers set. Both must show as signed but
// unchecked, in the list and in the popover.
TEST_F(SignaturePopoverTest, aSignatureGitCannotCheckAtAllReadsAsOneThatCannotBeChecked)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey(QStringLiteral("Signer <signer@example.com>"));
    repositoryWithAnUnsignedCommit();
    signedCommit("gpg.txt", key);
    const SSHKeyPair sshKey(home.path() + QStringLiteral("/id_ed25519"));
    ASSERT_TRUE(sshKey.isMade()) << sshKey.error().toStdString();
    // The format and key hold for this command only, so the tag below is signed by gpg again. The
    // commit changes no file, which git accepts only with --allow-empty.
    folders.git({"-c", "gpg.format=ssh", "-c", "user.signingkey=" + sshKey.publicKeyPath(), "commit", "-q",
                 "--allow-empty", "-S", "-m", "ssh"},
                "repo");
    folders.git({"-c", "user.signingkey=" + key, "tag", "-s", "-m", "release", "v1.0"}, "repo");
    // Must come after the last signing: from here on git finds no gpg in this repository.
    folders.git({"config", "gpg.program", home.path() + QStringLiteral("/missing/gpg")}, "repo");
    {
        // The inner block ends the permission before the window opens, so the window's own git
        // work runs without it.
        ErrorPtr error;
        const GitRunner::MainThreadPermission checkHere;
        const auto tagSignature = ZODivTagCommands::verifyTag(
            ZODivRepository::repositoryWithPath(folders.path("repo")), QStringLiteral("v1.0"), &error);
        ASSERT_TRUE(tagSignature);
        EXPECT_EQ(tagSignature->status, 'E') << "the tag's signature too";
    }
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString verifies = QString::fromLatin1(VLUserDefaultsHistoryVerifiesGPGSignatures);
    defaults.setValue(verifies, true);
    const auto restore = qScopeGuard([&] { defaults.removeObject(verifies); });

    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const QTableView* view = history->commitListViewController().commitListView();
    const auto* model = qobject_cast<const VLHistoryCommitListModel*>(view->model());
    ASSERT_TRUE(model);
    // Joins all commit rows from top to bottom into one text, so that a single comparison covers
    // their number, their order and their marks, and a failure prints the whole list.
    const auto descriptions = [&] {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit)
                shown.append(model->index(row, 0).data().toString() + QStringLiteral(": ") +
                             model->index(row, 0).data(Qt::AccessibleDescriptionRole).toString());
        return shown.join(QStringLiteral(" | "));
    };
    // Newest first. The last entry ends in ": " because the unsigned commit's description is
    // empty.
    const QString expected = QStringLiteral(
        "ssh: Signature Cannot Be Checked | gpg.txt: Signature Cannot Be Checked | unsigned: ");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return descriptions() == expected; }))
        << descriptions().toStdString();

    // No gpg ran, so no key is said to be missing from the keyring.
    ZODivGPGSignature unchecked;
    // Only the status is set, with no signer and no key. The popover must then explain that the
    // check itself failed, not ask for a key as it does for an unknown signer.
    unchecked.status = 'E';
    VLGPGSignaturePopoverViewController popover;
    popover.setGpgSignature(VLGPGSignature::gpgSignatureWithZODivGPGSignature(unchecked));
    popover.update();
    EXPECT_EQ(popover.shownContentName(), "signatureCannotBeChecked");
    EXPECT_EQ(text(popover, "signatureStatus"), "Signature Cannot Be Checked");
    EXPECT_EQ(text(popover, "signatureMissingKeyHint"),
              "Git could not check this signature: the GPG program set in Git Config does not run or does "
              "not answer as gpg does, or for an SSH signature no allowed signers file is set.");
}
