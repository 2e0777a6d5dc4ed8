/*
 * Builds the fetch dialogue and tells its user which remote and options to fetch with. The option
 * choices live in the user defaults: a checkbox writes its key as soon as it is toggled, and the
 * getters read the keys back, so they don't need the view. The selected remote is held in a member
 * that follows the pop-up. Changing the remote or the box for all remotes runs updateOptionStates,
 * which brings the other controls in line.
 */
#include "VLFetchRemoteViewController.h"

#include "VLGitFetchOperation.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLRemotePopUp.h"
#include "VLTransferRepositoryCommands.h"

#include "UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLFetchRemoteViewController", source);
}

// Reads the defaults afresh on each call, so a toggle shows up in the next getter call.
bool storedBool(const char* key)
{
    return UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(key));
}

} // namespace

// The repository must not be null, as its remotes are read right here. The parameter is empty
// after the move, so the list is read through m_repository, which must therefore be declared ahead
// of m_remotes. The list is taken once and is not refreshed here.
VLFetchRemoteViewController::VLFetchRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                                                         QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_remotes(m_repository->allRemotesSortedByRelevance())
{
    setMessageTitle(text("Fetch"));
    setMessageText(
        text("Fetches new revisions from the selected remote. Downloaded data is not integrated into "
             "your working copy."));
    setSubmitButtonTitle(text("Fetch"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("remote-repositories/fetch/mac"));
    setShowsContentView(true);
}

bool VLFetchRemoteViewController::fetchesAllRemotes() const
{
    return storedBool(VLUserDefaultsAlwaysFetchAllRemotes);
}

bool VLFetchRemoteViewController::prunesObsoleteRemoteBranches() const
{
    return storedBool(VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey);
}

bool VLFetchRemoteViewController::fetchesAllTags() const
{
    return storedBool(VLUserDefaultsAlwaysFetchAllTags);
}

bool VLFetchRemoteViewController::recursesSubmodules() const
{
    return storedBool(VLUserDefaultsFetchRecurseSubmodules);
}

// Combines the stored choices as bit flags: prune and tags on with submodules off gives
// VLGitFetchOptionPrune | VLGitFetchOptionFetchAllTags. The boxes themselves are not consulted, so
// showing them as off does not alter the result.
quint64 VLFetchRemoteViewController::fetchOptions() const
{
    return (prunesObsoleteRemoteBranches() ? VLGitFetchOptionPrune : 0) |
           (fetchesAllTags() ? VLGitFetchOptionFetchAllTags : 0) |
           (recursesSubmodules() ? VLGitFetchOptionRecurseSubmodules : 0);
}

// A remote must be selected even when all remotes are to be fetched.
bool VLFetchRemoteViewController::validatesSubmitButton() const
{
    return m_selectedRemote != nullptr;
}

QWidget* VLFetchRemoteViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_remotePopUp = new VLRemotePopUp(m_remotes, m_selectedRemote, view);
    // The signal is connected only further down, so the pop-up's initial choice has to be read by
    // hand.
    m_selectedRemote = m_remotePopUp->selectedRemote();
    layout->addRow(text("Remote:"), m_remotePopUp);
    if (m_remotes.isEmpty())
        setErrorMessage(text("This repository has no remotes yet"));
    connect(m_remotePopUp, &VLRemotePopUp::selectedRemoteChanged, this, [this] {
        // Must come first, because the submit check and the option states both depend on
        // m_selectedRemote.
        m_selectedRemote = m_remotePopUp->selectedRemote();
        validatesSubmitButtonDidChange();
        updateOptionStates();
    });
    m_fetchAllRemotesCheckbox = addOptionCheckbox(
        view, text("Fetch all remotes"), VLUserDefaultsAlwaysFetchAllRemotes, "fetchAllRemotesCheckbox");
    connect(m_fetchAllRemotesCheckbox, &QCheckBox::toggled, this,
            &VLFetchRemoteViewController::updateOptionStates);
    layout->addRow(QString(), m_fetchAllRemotesCheckbox);
    // Each box is kept with its key so that updateOptionStates can restore the stored choice. The
    // box for all remotes stays out of this list, since it helps decide the state of these.
    m_gitFetchOptionCheckboxes = {
        {addOptionCheckbox(view, text("Prune obsolete remote branches"),
                           VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey,
                           "pruneObsoleteRemoteBranchesCheckbox"),
         VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey},
        {addOptionCheckbox(view, text("Fetch all tags"), VLUserDefaultsAlwaysFetchAllTags,
                           "fetchAllTagsCheckbox"),
         VLUserDefaultsAlwaysFetchAllTags},
        {addOptionCheckbox(view, text("Fetch submodules"), VLUserDefaultsFetchRecurseSubmodules,
                           "recurseSubmodulesCheckbox"),
         VLUserDefaultsFetchRecurseSubmodules},
    };
    for (const auto& [checkbox, key] : m_gitFetchOptionCheckboxes)
        layout->addRow(QString(), checkbox);
    // Needs the pop-up and all the boxes in place, and sets their first enabled state.
    updateOptionStates();
    return view;
}

void VLFetchRemoteViewController::updateOptionStates()
{
    // The pop-up's signal is connected before this box is created, so a call could come too early.
    // Once the box exists, the pop-up does too.
    if (!m_fetchAllRemotesCheckbox)
        return;
    // Fetching all remotes passes over the chosen one.
    m_remotePopUp->setEnabled(!m_fetchAllRemotesCheckbox->isChecked());
    // git svn fetch neither prunes nor takes tags or submodules: for a Subversion remote alone the
    // boxes show as off, and the choices stored for Git remotes stay as they were.
    const bool fetchesSVNAlone =
        !m_fetchAllRemotesCheckbox->isChecked() && m_selectedRemote && m_selectedRemote->isSVNRemote();
    for (const auto& [checkbox, key] : m_gitFetchOptionCheckboxes) {
        // Without the blocker, setChecked would emit toggled and save the displayed value over the
        // stored one. With pruning stored as true, choosing a Subversion remote clears the box but
        // leaves the key true, so going back to a Git remote ticks it again.
        const QSignalBlocker blocker(checkbox);
        checkbox->setChecked(!fetchesSVNAlone && storedBool(key));
        checkbox->setEnabled(!fetchesSVNAlone);
    }
}

QCheckBox* VLFetchRemoteViewController::addOptionCheckbox(QWidget* parent, const QString& title,
                                                          const char* key, const char* name)
{
    auto* checkbox = new QCheckBox(title, parent);
    checkbox->setObjectName(QString::fromLatin1(name));
    // Set before the connection below, so loading the stored value does not write it back.
    checkbox->setChecked(storedBool(key));
    // The lambda keeps the bare key pointer, not a copy of the characters, so the key must outlive
    // the checkbox, as a string constant does.
    connect(checkbox, &QCheckBox::toggled, this, [key](bool checked) {
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(key), checked);
    });
    return checkbox;
}
