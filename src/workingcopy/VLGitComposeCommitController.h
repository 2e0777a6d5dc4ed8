#pragma once

#include "VLGitController.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class VLBackgroundSession;
class VLCommitMessageDraft;
class VLGPGKey;
class VLGitCommitActionValidator;
class VLGitHistoryManager;

// The commit being composed in one repository's working copy: subject and body as typed, the
// amend and sign-off choices and the compose mode. In default mode the text is the repository's
// draft; amending shows HEAD's message, a merge the prepared merge message, and going back to
// default mode brings the draft back; without a draft an empty composer starts with the text of
// commit.template. It answers whether a commit is possible now and what to hand
// to the commit command. didChange follows every change of its state. Main thread only.
class VLGitComposeCommitController : public QObject, public VLGitController {
    Q_OBJECT
public:
    enum ComposeMode : qint64 { DefaultComposeMode = 0, AmendComposeMode = 1, MergeComposeMode = 2 };

    explicit VLGitComposeCommitController(const std::shared_ptr<VLGitRepository>& repository,
                                          QObject* parent = nullptr);
    ~VLGitComposeCommitController() override;

    // Null is none.
    const QString& subject() const { return m_subject; }
    void setSubject(const QString& subject);
    const QString& body() const { return m_body; }
    void setBody(const QString& body);
    // Chosen, or required by the stop of a rebase.
    bool amends() const { return m_amends || isAmendRequired(); }
    // At a rebase's squash or fixup stop HEAD is the commit squashed into: a commit made there
    // amends it, whatever the choice.
    bool isAmendRequired() const;
    // Switches to amend mode and back (to merge mode during an interactive rebase).
    void setAmends(bool amends);
    bool signsOff() const { return m_signsOff; }
    void setSignsOff(bool signsOff);
    ComposeMode composeMode() const { return m_composeMode; }
    void changeToComposeMode(ComposeMode composeMode);
    bool isDefaultComposeMode() const { return m_composeMode == DefaultComposeMode; }
    bool isAmendComposeMode() const { return m_composeMode == AmendComposeMode; }
    bool isMergeComposeMode() const { return m_composeMode == MergeComposeMode; }

    qint64 recommendedSubjectCharacterCount() const { return m_recommendedSubjectCharacterCount; }
    void setRecommendedSubjectCharacterCount(qint64 count);
    // Negative once the trimmed subject is longer than recommended.
    qint64 remainingSubjectCharacterCount() const;
    QString trimmedCommitSubject() const;
    QString trimmedCommitBody() const;
    // Subject, blank line, body; the one that is not empty; null for neither.
    QString commitMessage() const;
    bool isCommitMessageEmpty() const { return commitMessage().isEmpty(); }
    quint64 commitOptions() const;

    // HEAD's commit as last loaded; none in a repository without commits.
    const QString& lastCommitHash() const { return m_lastCommitHash; }
    const QString& lastCommitMessage() const { return m_lastCommitMessage; }
    // Its author as "name <email>" (the name alone without an email), which an amend keeps.
    const QString& lastCommitAuthor() const { return m_lastCommitAuthor; }
    bool isInitialCommit() const { return m_lastCommitHash.isEmpty(); }
    qsizetype numberOfStagedChanges() const { return m_numberOfStagedChanges; }
    bool canAmend() const;
    bool canCommit() const;
    // The key record of the repository user's signing key, when gpg listed it; set at every reload.
    const std::shared_ptr<VLGPGKey>& gpgKey() const { return m_gpgKey; }
    // Whether the repository user's e-mail is the signing key's, character for character; true
    // without a key, false for a user without an e-mail.
    bool isMatchingGPGProfile() const;
    // Reads the repository user's signing key again: a profile chosen or a key set in the settings
    // changes it without a reload.
    void reloadGPGKey() { m_gpgKey = signingKeyOfRepositoryUser(); }

    bool isLoading() const { return m_loading; }
    // Reads HEAD's commit when it changed and brings the text up to the repository's state; ends
    // with didFinishLoading, always after the call has returned.
    void reload();
    // Empty text, no amend, then a reload.
    void reset();
    void waitUntilLoaded();

    // Default mode: the trimmed text becomes the draft when it differs. At a merge, cherry-pick or
    // revert stop the message goes where git keeps the one it prepared (a background write).
    void saveDraftIfNeeded();
    void clearDraft();
    void restoreDraft();
    bool hasDraft();
    void loadDefaultCommitMessage();
    // An undo of the commit put its message back into the draft: read as HEAD until the branches
    // are read again, that commit does not make the draft a leftover of it.
    static void commitMessageDidReturnFromUndoneCommit(const QString& commitHash);

Q_SIGNALS:
    void didChange();
    void didFinishLoading();

private:
    std::shared_ptr<VLGPGKey> signingKeyOfRepositoryUser() const;
    // Reads HEAD's commit when it is not the one last read, then finishes the reload.
    void loadHeadCommit(const QString& hash, const std::function<void(const std::function<void()>&)>& finish);
    // Whether the draft is HEAD's message, its sign-off aside: the draft of a commit that was made.
    bool isDraftOfHeadCommit();
    bool isShowingDraft();
    VLCommitMessageDraft& commitMessageDraft();
    VLGitHistoryManager& historyManager();
    void update();
    void updateAmendCommitMessageIfNeeded();
    void updateMergeCommitMessageIfNeeded();
    void applyComposedMergeCommitMessage();
    void storeComposedMergeCommitMessage();
    // Shows the message unless it is the one shown last (the user's edits of it stay).
    void applyCommitMessage(const std::optional<QString>& source, std::optional<QString>& lastApplied);
    void setText(const QString& subject, const QString& body);
    void controllerDidFinishLoading();

    qint64 m_recommendedSubjectCharacterCount = 50;
    QString m_subject;
    QString m_body;
    bool m_amends = false;
    bool m_signsOff = false;
    ComposeMode m_composeMode = DefaultComposeMode;
    QString m_lastCommitHash;
    QString m_lastCommitMessage;
    QString m_lastCommitAuthor;
    // Set from reading HEAD's commit until the update that follows.
    bool m_isHeadCommitJustRead = false;
    qsizetype m_numberOfStagedChanges = 0;
    bool m_loading = false;
    std::optional<QString> m_lastAmendCommitMessage;
    std::optional<QString> m_lastMergeCommitMessage;
    // The messages this composer stored for git during the stop, as written and as read back: a
    // reload that brings one back brings the user's own text, which the fields hold or have passed.
    QSet<QString> m_storedMergeCommitMessages;
    std::unique_ptr<VLCommitMessageDraft> m_commitMessageDraft;
    std::unique_ptr<VLGitCommitActionValidator> m_commitActionValidator;
    std::unique_ptr<VLBackgroundSession> m_backgroundSession;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    std::shared_ptr<VLGPGKey> m_gpgKey;
    // commit.template's text as last read, and whether the composer showed it since the last commit.
    QString m_commitTemplate;
    bool m_commitTemplateShown = false;
    // Drops the answers of loads that come after the composer went.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
