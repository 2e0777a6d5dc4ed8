#include "GitRunner.h"
#include "HistoryWindowFixture.h"
#include "TemporaryGPGHome.h"
#include "VLAvatarImageView.h"
#include "VLCommitChangesetViewController.h"
#include "VLCommitViewController.h"
#include "VLGPGSignature.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "ZODivGPGSignature.h"
#include "ZODivRepository.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace {

class SignaturePopoverTest : public HistoryWindowFixture {
protected:
    // A commit signed by the key, as git signs with the gpg on PATH.
    QString signedCommit(const QString& name, const QString& key)
    {
        folders.writeFile("repo/" + name, name.toUtf8());
        folders.git({"add", "--", name}, "repo");
        folders.git({"-c", "user.signingkey=" + key, "commit", "--quiet", "-S", "-m", name}, "repo");
        return hashOf("HEAD");
    }

    static QString text(VLGPGSignaturePopoverViewController& popover, const char* name)
    {
        const QWidget* shown = popover.view()->findChild<QWidget*>(popover.shownContentName());
        const auto* label = shown ? shown->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QStringLiteral("(none)");
    }
};

} // namespace

TEST_F(SignaturePopoverTest, showsWhatGitFoundForGoodUnknownExpiredAndMissingSignatures)
{
    TemporaryGPGHome home;
    const QString good = home.makeKey(QStringLiteral("Sïgner <signer@example.com>"));
    const QString expiring =
        home.makeKey(QStringLiteral("Brief <brief@example.com>"), QStringLiteral("seconds=3"));
    folders.makeRepository("repo", false);
    folders.writeFile("repo/plain.txt", "plain\n");
    folders.commitAll("repo", "unsigned");
    const QString unsignedCommit = hashOf("HEAD");
    const QString goodCommit = signedCommit("good.txt", good);
    const QString expiredCommit = signedCommit("expired.txt", expiring);
    QString unknownCommit;
    QString unknownKey;
    {
        // A key of another keyring: this one cannot check what it signed.
        const TemporaryGPGHome elsewhere;
        unknownKey = elsewhere.makeKey(QStringLiteral("Stranger <stranger@example.com>"));
        unknownCommit = signedCommit("unknown.txt", unknownKey);
    }
    QThread::sleep(4); // past the short key's expiry

    ErrorPtr error;
    const GitRunner::MainThreadPermission checkHere;
    const auto signatures = ZODivGPGSignature::signaturesForCommitHashes(
        {unsignedCommit, goodCommit, expiredCommit, unknownCommit},
        ZODivRepository::repositoryWithPath(folders.path("repo")), &error);
    ASSERT_TRUE(signatures) << error->debugDescription().toStdString();

    const struct {
        const char* name;
        QString commit;
        const char* content;
        const char* status;
        QString username;
        QString fingerprint;
    } cases[] = {
        {"good", goodCommit, "signatureDetails", "Signature Good", "Sïgner", good.right(8)},
        {"expired key", expiredCommit, "signatureDetails", "Key Expired", "Brief", expiring.right(8)},
        {"unknown key", unknownCommit, "signatureCannotBeChecked", "Signature Cannot Be Checked", "(none)",
         "(none)"},
        {"unsigned", unsignedCommit, "signatureNotFound", "(none)", "(none)", "(none)"},
    };
    VLGPGSignaturePopoverViewController popover;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        popover.setGpgSignature(
            VLGPGSignature::gpgSignatureWithZODivGPGSignature(signatures->value(testCase.commit)));
        popover.update();
        EXPECT_EQ(popover.shownContentName(), testCase.content);
        EXPECT_EQ(text(popover, "signatureStatus"), testCase.status);
        EXPECT_EQ(text(popover, "signatureUsername"), testCase.username);
        EXPECT_EQ(text(popover, "signatureFingerprint"), testCase.fingerprint);
    }
    popover.setGpgSignature(
        VLGPGSignature::gpgSignatureWithZODivGPGSignature(signatures->value(unknownCommit)));
    popover.update();
    EXPECT_EQ(text(popover, "signatureSigningKey"), unknownKey.right(8))
        << "git names the key it could not find";

    // The commit's badge opens the popover; the same signature again leaves the avatar alone.
    VLCommitViewController commitView;
    commitView.setRepository(makeRecord("repo"));
    commitView.setArguments({.revision = goodCommit});
    commitView.view()->resize(900, 500);
    commitView.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(commitView.view()));
    commitView.update();
    VLCommitChangesetViewController& changeset = commitView.changesetViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return changeset.signatureButton()->isVisible(); }));
    EXPECT_EQ(changeset.signatureButton()->text(), "Signature Good");
    QTest::mouseClick(changeset.signatureButton(), Qt::LeftButton);
    VLGPGSignaturePopoverViewController& shown = changeset.signaturePopoverViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shown.view()->isVisible(); }));
    EXPECT_EQ(shown.shownContentName(), "signatureDetails");
    EXPECT_EQ(text(shown, "signatureEmail"), "signer@example.com");
    EXPECT_EQ(shown.avatarImageView()->avatarName(), "Sïgner");
}
