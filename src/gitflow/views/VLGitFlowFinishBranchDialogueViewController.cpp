/*
 * Runs the sheet that finishes a git-flow branch: it picks the branch, shows the options and
 * decides whether the choice can be submitted. The constructor settles texts, branch and signing
 * key, and loadContentView later builds the controls on that state. Option check boxes write
 * straight to the user defaults, and options() reads them back from there, so the defaults and not
 * the widgets hold the choices. Each change of a control ends in revalidate(), which recomputes
 * m_valid and the error text from the current branch, message and options. Answers that arrive
 * late, from git about a tag or from the gpg lookup, re-enter through revalidate() too.
 */
#include "VLGitFlowFinishBranchDialogueViewController.h"

#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLCreateTagViewController.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyPopUpButton.h"
#include "VLGitBranch.h"
#include "VLGitFlowFinishBranchActionValidator.h"
#include "VLGitFlowFinishFeatureBranchOperation.h"
#include "VLGitFlowFinishReleaseBranchOperation.h"
#include "VLGitFlowManager.h"
#include "VLGitRepository.h"
#include "VLGitUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The context is passed by hand because a free function has no tr() of its own; it has to stay the
// class name under which these strings are translated.
QString text(const char* source)
{
    return QApplication::translate("VLGitFlowFinishBranchDialogueViewController", source);
}

// Asks the stored defaults, not a check box, so options() and signsTag() give an answer even
// before loadContentView has run.
bool isSet(const char* key)
{
    return UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(key));
}

} // namespace

// The branch list is read through m_repository because the parameter has been moved from by then;
// this relies on m_repository being declared before m_branches. The list is taken once, so the
// indices in m_branchIndex stay good for the life of the sheet.
VLGitFlowFinishBranchDialogueViewController::VLGitFlowFinishBranchDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, VLGitFlowBranchKind kind,
    std::shared_ptr<VLGitBranch> branch, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_kind(kind)
    , m_branches(gitFlowBranchesOfKind(*m_repository, kind))
{
    switch (kind) {
    case VLGitFlowBranchKind::Feature:
        setMessageTitle(text("Finish Feature"));
        setMessageText(text("Finishes a feature and integrates it into your development branch."));
        setSubmitButtonTitle(text("Finish Feature"));
        break;
    case VLGitFlowBranchKind::Release:
        setMessageTitle(text("Finish Release"));
        setMessageText(
            text("Finishes a release and integrates it both into your production branch as well as "
                 "your development branch. Additionally, the release is tagged for later reference."));
        setSubmitButtonTitle(text("Finish Release"));
        break;
    case VLGitFlowBranchKind::Hotfix: {
        setMessageTitle(text("Finish Hotfix"));
        // The script merges a hotfix into the production and development branches alone: a release
        // open meanwhile does not get it.
        QString message =
            text("Finishes a hotfix and integrates it both into your production branch as well as "
                 "your development branch. Additionally, the hotfix is tagged for later reference.");
        // Looked up only for a hotfix, to name an open release in the message; when there are
        // several, the first one is named.
        const auto releases = gitFlowBranchesOfKind(*m_repository, VLGitFlowBranchKind::Release);
        if (!releases.isEmpty())
            message += QLatin1Char(' ') + text("The release branch “%1” does not get it: merge it there "
                                               "if the release needs it.")
                                              .arg(releases.constFirst()->refName());
        setMessageText(message);
        setSubmitButtonTitle(text("Finish Hotfix"));
        break;
    }
    }
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("integration/git-flow/mac"));
    setShowsContentView(true);
    const auto head = m_repository->headBranch();
    // A given branch wins over HEAD. With no branch given, HEAD on the second of three features
    // yields index 1; HEAD on a branch of another kind matches nothing and falls back to index 0
    // below. The full ref names are compared, so two objects for the same branch still match, and
    // a null HEAD simply matches nothing.
    const auto preferred = branch ? branch : head;
    for (int index = 0; index < m_branches.size(); ++index)
        if (preferred && m_branches.at(index)->fullRefName() == preferred->fullRefName())
            m_branchIndex = index;
    // A given branch outside the list is kept apart and the index stays -1, so the sheet does not
    // silently switch to another branch. The fallback to the first entry is for the case where no
    // branch was given.
    if (m_branchIndex < 0 && branch)
        m_foreignBranch = branch;
    else if (m_branchIndex < 0 && !m_branches.isEmpty())
        m_branchIndex = 0;
    if (const auto user = m_repository->user())
        m_signingKey = user->gpgKeyFingerprint();
    // The content view does not exist yet, so this pass skips the tag controls and only settles
    // m_valid and the error text.
    revalidate();
    if (m_branches.isEmpty())
        setErrorMessage(text("This repository has no %1 branches yet").arg(gitFlowBranchKindWord(kind)));
}

// Null when the index is -1 and no foreign branch is held, as in a repository without branches of
// the kind; callers have to test for it, and revalidate() then leaves the sheet unsubmittable.
std::shared_ptr<VLGitBranch> VLGitFlowFinishBranchDialogueViewController::branch() const
{
    return m_branchIndex >= 0 ? m_branches.value(m_branchIndex) : m_foreignBranch;
}

// The stored wish to sign is not enough: without a default gpg or a signing key this is false
// although the default may still say yes. The conditions match those of updateSigningControls, so
// the option bits agree with what the check box shows.
bool VLGitFlowFinishBranchDialogueViewController::signsTag() const
{
    return VLGPGBinaryManager::sharedManager().defaultGPGBinary() &&
           isSet(VLUserDefaultsDialogueOptionSignTag) && !m_signingKey.isEmpty();
}

// The two kinds of bits come from different sets, one for features and one shared by releases and
// hotfixes, so a value has meaning only together with m_kind. For a release with tagging skipped
// and no gpg known, the result is the skip bit alone.
quint64 VLGitFlowFinishBranchDialogueViewController::options() const
{
    quint64 options = 0;
    if (m_kind == VLGitFlowBranchKind::Feature) {
        // Preserving merges is never offered: git 2.34 and later refuse the script's rebase for it.
        if (isSet(VLUserDefaultsGitFlowFinishFeatureAlwaysCreateMergeCommit))
            options |= VLGitFlowFinishFeatureOptionCreateMergeCommit;
        if (isSet(VLUserDefaultsGitFlowFinishFeatureAlwaysRebase))
            options |= VLGitFlowFinishFeatureOptionRebase;
        return options;
    }
    // Releases and hotfixes remember the skip choice under separate keys but set the same bit; the
    // sign choice below has one key for both.
    if (isSet(m_kind == VLGitFlowBranchKind::Release ? VLUserDefaultsGitFlowFinishReleaseAlwaysSkipTagging
                                                     : VLUserDefaultsGitFlowFinishHotfixAlwaysSkipTagging))
        options |= VLGitFlowFinishReleaseOptionSkipTagging;
    if (signsTag())
        options |= VLGitFlowFinishReleaseOptionSignTag;
    return options;
}

// Empty for a feature, which gets no version tag, and while no branch is chosen.
QString VLGitFlowFinishBranchDialogueViewController::existingVersionTag() const
{
    const auto chosen = branch();
    return chosen && m_kind != VLGitFlowBranchKind::Feature
               ? VLGitFlowFinishBranchActionValidator::existingVersionTag(*m_repository, *chosen)
               : QString();
}

QString VLGitFlowFinishBranchDialogueViewController::tagMessage() const
{
    // The literal is not a null string, and revalidate() tells the two apart: null means still
    // waiting for the user, while this one counts as an answer. Text typed earlier stays in
    // m_tagMessage and is used again once a branch without a tag is chosen.
    return existingVersionTag().isEmpty() ? m_tagMessage : QStringLiteral("");
}

// Empty until the content view is loaded. The selection is returned even while the tag is to stay
// unsigned; that choice travels separately in options().
QString VLGitFlowFinishBranchDialogueViewController::gpgKeyFingerprint() const
{
    return m_gpgKeyField ? m_gpgKeyField->selectedFingerprint() : QString();
}

// Adds a check box tied to one user default. The view must already have a QFormLayout, as the cast
// below does not check it.
QCheckBox* VLGitFlowFinishBranchDialogueViewController::addOption(QWidget* view, const QString& title,
                                                                  const QString& objectName,
                                                                  const QString& key)
{
    auto* checkBox = new QCheckBox(title, view);
    checkBox->setObjectName(objectName);
    // Set before the signal is connected, so showing the stored value does not write it back or
    // validate a half-built view.
    checkBox->setChecked(UserDefaults::standardUserDefaults().boolForKey(key));
    connect(checkBox, &QCheckBox::toggled, this, [this, key](bool checked) {
        // Stored before revalidate(), which reads the option from the defaults and would otherwise
        // judge the old value.
        UserDefaults::standardUserDefaults().setValue(key, checked);
        revalidate();
    });
    static_cast<QFormLayout*>(view->layout())->addRow(QString(), checkBox);
    return checkBox;
}

QWidget* VLGitFlowFinishBranchDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* branchField = new QComboBox(view);
    branchField->setObjectName(QStringLiteral("branchField"));
    // As wide as a usual name, not as the longest branch.
    branchField->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    branchField->setMinimumContentsLength(32);
    // Added in the order of m_branches, so a row of the box is directly an index into that list.
    for (const auto& branch : m_branches)
        branchField->addItem(branch->refName());
    // An index of -1 leaves the box without a selection, which is how a foreign branch appears.
    // The connection follows only afterwards: adding the first item already changes the current
    // index, and the handler would drop m_foreignBranch.
    branchField->setCurrentIndex(m_branchIndex);
    connect(branchField, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_branchIndex = index;
        // Once the user picks from the list, the branch given from outside no longer counts.
        m_foreignBranch.reset();
        revalidate();
    });
    layout->addRow(text("Branch:"), branchField);
    if (m_kind == VLGitFlowBranchKind::Feature) {
        addOption(view, text("Always create a merge commit"), QStringLiteral("createMergeCommitCheckBox"),
                  QString::fromLatin1(VLUserDefaultsGitFlowFinishFeatureAlwaysCreateMergeCommit));
        addOption(view, text("Rebase on the development branch"), QStringLiteral("rebaseCheckBox"),
                  QString::fromLatin1(VLUserDefaultsGitFlowFinishFeatureAlwaysRebase));
        // Made without addOption, so it neither reads nor writes a default and stays permanently
        // disabled. The reason is repeated in a label below, visible without hovering.
        auto* preserve = new QCheckBox(text("Preserve merges while rebasing"), view);
        preserve->setObjectName(QStringLiteral("preserveMergesCheckBox"));
        preserve->setEnabled(false);
        const QString reason =
            text("Not available: git 2.34 and later no longer preserve merges when rebasing.");
        preserve->setToolTip(reason);
        layout->addRow(QString(), preserve);
        auto* reasonLabel = new QLabel(reason, view);
        reasonLabel->setObjectName(QStringLiteral("preserveMergesReason"));
        reasonLabel->setWordWrap(true);
        layout->addRow(QString(), reasonLabel);
        // A feature has no tag, so the tag and signing members stay null from here on;
        // revalidate() and gpgKeyFingerprint() test for that.
        return view;
    }
    auto* messageField = new QPlainTextEdit(view);
    messageField->setObjectName(QStringLiteral("tagMessageField"));
    // Tab moves on to the next control instead of entering a tab character into the message.
    messageField->setTabChangesFocus(true);
    messageField->setFixedHeight(80);
    connect(messageField, &QPlainTextEdit::textChanged, this, [this, messageField] {
        m_tagMessage = messageField->toPlainText();
        revalidate();
    });
    layout->addRow(text("Tag message:"), messageField);
    m_tagMessageField = messageField;
    m_existingTagLabel = new QLabel(view);
    m_existingTagLabel->setObjectName(QStringLiteral("existingTagLabel"));
    m_existingTagLabel->setWordWrap(true);
    layout->addRow(QString(), m_existingTagLabel);
    addOption(view, text("Skip tagging"), QStringLiteral("skipTaggingCheckBox"),
              QString::fromLatin1(m_kind == VLGitFlowBranchKind::Release
                                      ? VLUserDefaultsGitFlowFinishReleaseAlwaysSkipTagging
                                      : VLUserDefaultsGitFlowFinishHotfixAlwaysSkipTagging));
    // addOption has connected its own handler by now. Slots run in the order they were connected,
    // so on a toggle the new choice is stored before updateSigningControls, connected further
    // down, reads it back.
    m_signTagCheckBox = addOption(view, text("Sign tag"), QStringLiteral("signTagCheckBox"),
                                  QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag));
    m_gpgKeyField = new VLGPGKeyPopUpButton(view);
    m_gpgKeyField->setObjectName(QStringLiteral("gpgKeyField"));
    // Signing needs the default gpg, which start-up leaves unasked; its arrival updates the controls.
    VLGPGBinaryController::sharedController().loadDefaultGPGBinaryIfNeeded();
    m_gpgKeyField->reloadWithSigningKey(m_signingKey);
    // Without a signing key of its own the finish offers the first key.
    if (m_signingKey.isEmpty())
        m_gpgKeyField->setCurrentIndex(0);
    layout->addRow(text("GPG key:"), m_gpgKeyField);
    // Signing needs a gpg and the repository's signing key; the key matters only to a signed tag.
    const auto updateSigningControls = [this] {
        const bool canSign =
            VLGPGBinaryManager::sharedManager().defaultGPGBinary() != nullptr && !m_signingKey.isEmpty();
        m_signTagCheckBox->setEnabled(canSign);
        // A tag that cannot be signed reads unsigned; the kept choice returns once signing can.
        const QSignalBlocker keepsChoice(m_signTagCheckBox);
        m_signTagCheckBox->setChecked(canSign &&
                                      UserDefaults::standardUserDefaults().boolForKey(
                                          QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag)));
        // Read after the box was set, so a box just forced to unchecked disables the key as well.
        m_gpgKeyField->setEnabled(canSign && m_signTagCheckBox->isChecked());
    };
    // Sets the first state by hand, since no toggle or notification needs to come while the sheet
    // is open.
    updateSigningControls();
    connect(m_signTagCheckBox, &QCheckBox::toggled, m_gpgKeyField, updateSigningControls);
    m_gpgBinaryObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGPGDefaultBinaryDidUpdateNotification), nullptr,
        [this, updateSigningControls](const Notification&) {
            // Posted on the thread that changed the binaries; the token goes with the sheet.
            QMetaObject::invokeMethod(this, [this, updateSigningControls] {
                updateSigningControls();
                revalidate();
            });
        });
    // The message field follows the chosen branch's tag from the start.
    revalidate();
    return view;
}

// Works out the whole state anew from the current choices and may be called at any time, with or
// without the content view. A missing branch or message leaves the sheet unsubmittable without an
// error text; a choice the validator turns down shows its reason.
void VLGitFlowFinishBranchDialogueViewController::revalidate()
{
    setErrorMessage({});
    m_valid = false;
    const auto chosen = branch();
    const QString existingTag = existingVersionTag();
    // May start a question to git and returns null until the answer is in; the answer then calls
    // this method again.
    const ErrorPtr tagRefusal =
        existingTag.isEmpty() ? nullptr : refusalOfExistingVersionTag(existingTag, *chosen);
    if (m_tagMessageField) {
        m_tagMessageField->setEnabled(existingTag.isEmpty());
        // The promise to keep the tag is shown only while no refusal is known. The message field
        // is disabled in both cases, as the tag exists either way.
        m_existingTagLabel->setVisible(!existingTag.isEmpty() && !tagRefusal);
        m_existingTagLabel->setText(
            text("The tag “%1” is there already: finishing keeps it and needs no message.").arg(existingTag));
    }
    // A fresh release sheet has a null message, so it waits here quietly instead of opening with
    // an error. Typing a message, skipping the tag or choosing a branch whose tag exists ends the
    // wait.
    const bool awaitsMessage = m_kind != VLGitFlowBranchKind::Feature &&
                               !(options() & VLGitFlowFinishReleaseOptionSkipTagging) &&
                               tagMessage().isNull();
    if (chosen && !awaitsMessage) {
        VLGitFlowFinishBranchActionValidator validator(m_repository, m_kind);
        validator.branch = chosen;
        validator.tagMessage = tagMessage();
        validator.options = options();
        ErrorPtr error;
        m_valid = validator.validate(&error);
        if (error)
            setErrorMessage(error->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString());
    }
    // The finish would refuse that tag only once submitted, after the sheet had promised to keep it.
    if (m_valid && tagRefusal && !(options() & VLGitFlowFinishReleaseOptionSkipTagging)) {
        m_valid = false;
        setErrorMessage(tagRefusal->localizedFailureReason());
    }
    // Comes last, when m_valid is final, because the submit button's state is read from it.
    validatesSubmitButtonDidChange();
}

ErrorPtr VLGitFlowFinishBranchDialogueViewController::refusalOfExistingVersionTag(const QString& tagName,
                                                                                  const VLGitBranch& branch)
{
    // A ref name cannot contain a newline, so the joined key is unambiguous. Tag “1.2” and branch
    // “release/1.2” give a different key from the same tag with “hotfix/1.2”, and each pair gets
    // its own answer.
    const QString key = tagName + u'\n' + branch.refName();
    // A stored null is a real answer, meaning no objection, so the lookup tests for the entry and
    // not for its value.
    if (const auto answer = m_versionTagChecks.constFind(key); answer != m_versionTagChecks.cend())
        return *answer;
    // revalidate() runs on every keystroke in the message field; without this set each one would
    // ask git again while the first answer is pending.
    if (m_versionTagChecksAsked.contains(key))
        return nullptr;
    m_versionTagChecksAsked.insert(key);
    VLGitFlowManager::managerWithRepository(m_repository)
        ->checkVersionTag(tagName, branch.refName(), [self = QPointer(this), key](const ErrorPtr& error) {
            // The answer is taken over on the main queue, where the sheet may be gone already; the
            // QPointer is null then and the answer is dropped.
            MainQueue::async([self, key, error] {
                if (!self)
                    return;
                // Stored before revalidate(), which would otherwise find the question asked but
                // unanswered and see no refusal.
                self->m_versionTagChecks.insert(key, error);
                self->revalidate();
            });
        });
    return nullptr;
}
