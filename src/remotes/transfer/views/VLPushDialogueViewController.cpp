/*
 * Lets the user choose a push target for the head branch and the options that go with it, and
 * packs the options into one bit mask for the caller. The targets are ordered once, in the
 * constructor, and the pop-up rows follow that order, so the current row is the only record of the
 * choice and selectedPushTarget looks it up on demand. Tags, the submodule switch and its mode are
 * read from the user defaults and written back when changed; force starts unticked in each new
 * view. A change of target or of the submodule switch passes through
 * updateOptionsForSelectedTarget, which decides which options can be used.
 */
#include "VLPushDialogueViewController.h"

#include "VLGitBranch.h"
#include "VLGitPushOperation.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLTransferRepositoryCommands.h"

#include "UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStandardItemModel>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLPushDialogueViewController", source);
}

// The default first; without one (git's push.default would push nowhere), the upstream, which the
// sheet names for the user to read, rather than the most relevant branch of all.
QList<VLGitPushTarget> preferredFirst(const VLGitRepository& repository)
{
    QList<VLGitPushTarget> targets = VLGitPushTarget::allPushTargetsForHeadBranchOfRepository(repository);
    const auto head = repository.headBranch();
    // Two full passes, so a preferred target wins wherever it stands. For A, B (tracked), C
    // (preferred) the first pass gives C A B; if C were not preferred, the second would give B A
    // C. With no match in either pass the order is unchanged.
    for (const bool preferredOnly : {true, false}) {
        for (qsizetype index = 0; index < targets.size(); ++index) {
            const VLGitPushTarget& target = targets.at(index);
            // The second pass needs both a head branch and a target ref, and either may be null.
            if (preferredOnly
                    ? target.isPreferredPushTarget()
                    : head && target.ref() && VLGitPushTarget::branchIsTrackingRef(*head, *target.ref())) {
                // The target reference points into the list and names another element after the
                // move, so the function returns at once.
                targets.move(index, 0);
                return targets;
            }
        }
    }
    return targets;
}

// A checkbox that mirrors one user default. The key is captured as a bare pointer, so it must
// outlive the checkbox, as a string constant does.
QCheckBox* storedCheckbox(QWidget* parent, const QString& title, const char* key, const char* name)
{
    auto* checkbox = new QCheckBox(title, parent);
    checkbox->setObjectName(QString::fromLatin1(name));
    // Done before the connection below, so that loading the stored value does not write it back.
    checkbox->setChecked(UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(key)));
    QObject::connect(checkbox, &QCheckBox::toggled, checkbox, [key](bool checked) {
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(key), checked);
    });
    return checkbox;
}

} // namespace

// The targets are read through m_repository because the parameter has been moved from;
// m_repository must therefore stay declared before m_pushTargets.
VLPushDialogueViewController::VLPushDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                           QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_pushTargets(preferredFirst(*m_repository))
{
    const auto head = m_repository->headBranch();
    setMessageTitle(text("Push HEAD"));
    setMessageText(text("Pushes new commits from your local HEAD branch “%1” to the chosen remote branch.")
                       .arg(head ? head->refName() : QString()));
    setSubmitButtonTitle(text("Push HEAD"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/push/mac"));
    setShowsContentView(true);
}

std::optional<VLGitPushTarget> VLPushDialogueViewController::selectedPushTarget() const
{
    // Before the view loads, and with an empty list, the index is -1 and there is no target. An
    // unavailable row gives none either, which keeps the submit button disabled.
    const int index = m_targetPopUp ? m_targetPopUp->currentIndex() : -1;
    if (index < 0 || index >= m_pushTargets.size() || !m_pushTargets.at(index).isAvailable())
        return std::nullopt;
    return m_pushTargets.at(index);
}

bool VLPushDialogueViewController::pushesTags() const
{
    return m_pushTagsCheckbox && m_pushTagsCheckbox->isChecked();
}

bool VLPushDialogueViewController::forcesPush() const
{
    return m_forceCheckbox && m_forceCheckbox->isChecked();
}

bool VLPushDialogueViewController::recursesSubmodules() const
{
    return m_recurseSubmodulesCheckbox && m_recurseSubmodulesCheckbox->isChecked();
}

quint64 VLPushDialogueViewController::selectedRecurseSubmoduleModeValue() const
{
    // Without the pop-up the user's default mode answers. With it, a pop-up without a current row
    // has no data and yields 0, which adds no bit.
    return m_recurseSubmoduleModePopUp ? m_recurseSubmoduleModePopUp->currentData().toULongLong()
                                       : VLTransferRepositoryCommands::userDefaultRecurseSubmoduleMode();
}

quint64 VLPushDialogueViewController::pushOptions() const
{
    // The mode counts only while the submodule box is ticked: with push on demand chosen and the
    // other boxes off the result is 16, and after unticking submodules it is 0.
    return (pushesTags() ? VLGitPushOptionTags : 0) | (forcesPush() ? VLGitPushOptionForce : 0) |
           (recursesSubmodules() ? selectedRecurseSubmoduleModeValue() : 0);
}

bool VLPushDialogueViewController::validatesSubmitButton() const
{
    return selectedPushTarget().has_value();
}

QWidget* VLPushDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_targetPopUp = new QComboBox(view);
    m_targetPopUp->setObjectName(QStringLiteral("pushTargetPopUp"));
    for (const VLGitPushTarget& target : m_pushTargets)
        m_targetPopUp->addItem(target.title());
    // Of an SVN remote only the branch bound to the head branch can take the push.
    auto* model = qobject_cast<QStandardItemModel*>(m_targetPopUp->model());
    // Rows were added in list order, so the index fits both. Disabling a row does not deselect it:
    // if the first target is unavailable it stays shown, and nothing can be submitted until
    // another row is chosen.
    for (qsizetype index = 0; index < m_pushTargets.size(); ++index)
        if (!m_pushTargets.at(index).isAvailable())
            model->item(int(index))->setEnabled(false);
    layout->addRow(text("Push to:"), m_targetPopUp);
    if (m_pushTargets.isEmpty())
        setErrorMessage(text("There are no remotes yet."));
    // Connected after the rows are added, because the pop-up selects its first row while being
    // filled, before the option widgets exist.
    connect(m_targetPopUp, &QComboBox::currentIndexChanged, this, [this] {
        updateOptionsForSelectedTarget();
        validatesSubmitButtonDidChange();
    });
    m_pushTagsCheckbox = storedCheckbox(view, text("Push all tags"),
                                        VLUserDefaultsDialogueOptionPushPushAllTags, "pushTagsCheckbox");
    layout->addRow(QString(), m_pushTagsCheckbox);
    auto* submodulesRow = new QWidget(view);
    auto* submodulesLayout = new QHBoxLayout(submodulesRow);
    submodulesLayout->setContentsMargins(0, 0, 0, 0);
    m_recurseSubmodulesCheckbox =
        storedCheckbox(submodulesRow, text("Submodules:"), VLUserDefaultsDialogueOptionPushRecurseSubmodules,
                       "recurseSubmodulesCheckbox");
    m_recurseSubmoduleModePopUp = new QComboBox(submodulesRow);
    m_recurseSubmoduleModePopUp->setObjectName(QStringLiteral("recurseSubmoduleModePopUp"));
    m_recurseSubmoduleModePopUp->addItem(text("Verify submodules before push"),
                                         QVariant::fromValue(VLGitPushOptionRecurseSubmodulesCheck));
    m_recurseSubmoduleModePopUp->addItem(text("Push submodule commits on demand"),
                                         QVariant::fromValue(VLGitPushOptionRecurseSubmodulesOnDemand));
    // Set before the connection below, so showing the stored mode does not store it again. A mode
    // that matches neither row gives -1 and leaves the pop-up empty.
    m_recurseSubmoduleModePopUp->setCurrentIndex(m_recurseSubmoduleModePopUp->findData(
        QVariant::fromValue(VLTransferRepositoryCommands::userDefaultRecurseSubmoduleMode())));
    connect(m_recurseSubmoduleModePopUp, &QComboBox::currentIndexChanged, this, [this] {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode),
            m_recurseSubmoduleModePopUp->currentData());
    });
    // A second connection beside the one that stores the value; this one enables or greys the mode
    // pop-up.
    connect(m_recurseSubmodulesCheckbox, &QCheckBox::toggled, this,
            [this] { updateOptionsForSelectedTarget(); });
    submodulesLayout->addWidget(m_recurseSubmodulesCheckbox);
    submodulesLayout->addWidget(m_recurseSubmoduleModePopUp, 1);
    layout->addRow(QString(), submodulesRow);
    // Built directly rather than with storedCheckbox, so a forced push has to be chosen anew each
    // time the view is built.
    m_forceCheckbox = new QCheckBox(text("Force push"), view);
    m_forceCheckbox->setObjectName(QStringLiteral("forcePushCheckbox"));
    layout->addRow(QString(), m_forceCheckbox);
    // Applies the rules to the initial target, for which no change signal reaches the handler.
    updateOptionsForSelectedTarget();
    return view;
}

// Changes only whether the options are enabled. Ticks and mode stay as they are, so they are still
// there when the user returns from an SVN target to a Git one.
void VLPushDialogueViewController::updateOptionsForSelectedTarget()
{
    // git-svn takes none of these options: greyed while an SVN branch is chosen.
    const auto target = selectedPushTarget();
    const bool svn = target && target->remote() && target->remote()->isSVNRemote();
    // The loop enables the mode pop-up along with the rest, so the narrower rule for it has to
    // come afterwards. For a Git target with submodules unticked, the pop-up is first enabled and
    // then greyed.
    for (QWidget* option :
         {static_cast<QWidget*>(m_pushTagsCheckbox), static_cast<QWidget*>(m_recurseSubmodulesCheckbox),
          static_cast<QWidget*>(m_recurseSubmoduleModePopUp), static_cast<QWidget*>(m_forceCheckbox)})
        if (option)
            option->setEnabled(!svn);
    // The mode means nothing while submodules are not pushed along.
    if (m_recurseSubmoduleModePopUp)
        m_recurseSubmoduleModePopUp->setEnabled(!svn && recursesSubmodules());
}
