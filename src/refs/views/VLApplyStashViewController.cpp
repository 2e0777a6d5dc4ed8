/*
 * Presents the dialogue that applies a stash: a pop-up of the repository's stashes and two check
 * boxes that write to the user defaults. The pop-up's entries stand in the order of m_stashes, so
 * an index into one is an index into the other, and once the pop-up exists the selection is read
 * from it alone. When the repository's stashes change, the list is read again, the pop-up refilled
 * with its signals blocked and the choice found again by commit hash. Index -1 means that no stash
 * is chosen, and validatesSubmitButton then answers false.
 */
#include "VLApplyStashViewController.h"

#include "UserDefaults.h"
#include "VLGitApplyStashOperation.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitStash.h"
#include "VLMenuTitle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLApplyStashViewController", source);
}

bool userDefault(const char* key)
{
    return UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(key));
}

} // namespace

VLApplyStashViewController::VLApplyStashViewController(std::shared_ptr<VLGitRepository> repository,
                                                       QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_stashes(m_repository->allStashesSortedByIndex())
{
    setMessageTitle(text("Apply Stash"));
    setMessageText(text("Reapplies the stashed changes in your working copy."));
    setSubmitButtonTitle(text("Apply Stash"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("working-copy/stash/mac"));
}

// Before the content view is loaded this answers the stash set beforehand, or else the first.
// Afterwards m_selectedStash no longer counts: with the pop-up at -1 the answer is null even if a
// stash was set.
std::shared_ptr<VLGitStash> VLApplyStashViewController::selectedStash() const
{
    if (m_stashPopUpButton) {
        const int index = m_stashPopUpButton->currentIndex();
        return index >= 0 && index < m_stashes.size() ? m_stashes[index] : nullptr;
    }
    return m_selectedStash ? m_selectedStash : (m_stashes.isEmpty() ? nullptr : m_stashes.first());
}

// Called before the view is loaded, this only remembers the stash, and viewDidLoad selects it.
// Later it moves the pop-up, where a stash missing from the list gives index -1 and so clears the
// choice; null leaves the pop-up as it is.
void VLApplyStashViewController::setSelectedStash(const std::shared_ptr<VLGitStash>& stash)
{
    m_selectedStash = stash;
    if (m_stashPopUpButton && stash)
        m_stashPopUpButton->setCurrentIndex(int(m_stashes.indexOf(stash)));
}

bool VLApplyStashViewController::deletesStashAfterApply() const
{
    return userDefault(VLUserDefaultsApplyStashOptionDeleteStashAfterApply);
}

bool VLApplyStashViewController::restoresChangesToIndex() const
{
    return userDefault(VLUserDefaultsApplyStashOptionRestoreStashedChangesToIndex);
}

unsigned VLApplyStashViewController::applyStashOptions() const
{
    return (deletesStashAfterApply() ? VLGitApplyStashOptionDeleteStash : 0u) |
           (restoresChangesToIndex() ? VLGitApplyStashOptionRestoreIndex : 0u);
}

QWidget* VLApplyStashViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stashPopUpButton = new QComboBox(view);
    m_stashPopUpButton->setObjectName(QStringLiteral("stashPopUpButton"));
    fillStashPopUpButton();
    layout->addWidget(m_stashPopUpButton);
    connect(m_stashPopUpButton, &QComboBox::currentIndexChanged, m_stashPopUpButton, [this](int index) {
        m_stashPopUpButton->setToolTip(m_stashPopUpButton->itemData(index, Qt::ToolTipRole).toString());
        // A new choice answers the message about a vanished stash, so it goes; losing the choice
        // must not clear it.
        if (index >= 0)
            setErrorMessage(QString());
        validatesSubmitButtonDidChange();
    });
    // The first fill ran before the handler was connected, so the tip of the entry already current
    // is set by hand.
    m_stashPopUpButton->setToolTip(m_stashPopUpButton->currentData(Qt::ToolTipRole).toString());
    // A stash saved or dropped in a terminal renumbers the others: "stash@{0}" would name another.
    m_stashesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryDidUpdateStashesNotification), nullptr,
        [this](const Notification& notification) {
            // The observer names no sender, so updates of other repositories' stashes arrive here
            // too.
            if (VLGitNotificationManager::repositoryID(notification) == m_repository->objectID())
                repositoryDidUpdateStashes();
        });
    const auto addCheckBox = [&](const char* title, const char* key, const char* name) {
        auto* box = new QCheckBox(text(title), view);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(userDefault(key));
        // Connected after setChecked, so showing the stored value does not write it back. A toggle
        // is saved at once, even if the dialogue is then cancelled.
        connect(box, &QCheckBox::toggled, this, [key](bool checked) {
            UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(key), checked);
        });
        layout->addWidget(box);
    };
    addCheckBox("Delete stash after applying it", VLUserDefaultsApplyStashOptionDeleteStashAfterApply,
                "deleteStashCheckBox");
    addCheckBox("Restore stashed changes to the index",
                VLUserDefaultsApplyStashOptionRestoreStashedChangesToIndex, "restoreIndexCheckBox");
    return view;
}

void VLApplyStashViewController::fillStashPopUpButton()
{
    // Clearing and adding entries moves the current index, which would drop the error message and
    // validate the button halfway through.
    const QSignalBlocker blocker(m_stashPopUpButton);
    m_stashPopUpButton->clear();
    const QFontMetrics metrics(m_stashPopUpButton->font());
    for (const auto& stash : std::as_const(m_stashes)) {
        // A long message is cut with an ellipsis, as menus cut long names, and reads whole in the tip.
        const QString title = QStringLiteral("%1: %2").arg(stash->refName(), stash->subject());
        m_stashPopUpButton->addItem(metrics.elidedText(
            title, Qt::ElideRight, metrics.averageCharWidth() * VLMenuTitle::MaximumWidth));
        m_stashPopUpButton->setItemData(m_stashPopUpButton->count() - 1, title, Qt::ToolTipRole);
    }
}

void VLApplyStashViewController::repositoryDidUpdateStashes()
{
    // Asked before m_stashes is replaced, since the pop-up's index is only valid for the old list.
    const std::shared_ptr<VLGitStash> chosen = selectedStash();
    const QString chosenCommitHash = chosen ? chosen->commitHash() : QString();
    m_stashes = m_repository->allStashesSortedByIndex();
    fillStashPopUpButton();
    // A newer stash turns the chosen stash@{0} into stash@{1}; its commit hash stays the same and
    // finds it at index 1.
    const auto kept = std::find_if(m_stashes.cbegin(), m_stashes.cend(), [&](const auto& stash) {
        return stash->commitHash() == chosenCommitHash;
    });
    // Opened over no stashes, the newest is chosen as at opening; a chosen stash that went is not
    // replaced by another, which Apply would then apply unasked.
    const int index = !chosen ? 0 : kept == m_stashes.cend() ? -1 : int(kept - m_stashes.cbegin());
    m_stashPopUpButton->setCurrentIndex(m_stashes.isEmpty() ? -1 : index);
    // The refill already left the first entry current, so choosing index 0 emits no signal. Tip,
    // message and button are therefore updated here and not left to the handler.
    m_stashPopUpButton->setToolTip(m_stashPopUpButton->currentData(Qt::ToolTipRole).toString());
    if (m_stashes.isEmpty())
        setErrorMessage(text("This repository has no stashes to apply"));
    else if (index < 0)
        setErrorMessage(
            text("The stash chosen was applied or deleted meanwhile. Choose the stash to apply."));
    else
        setErrorMessage(QString());
    validatesSubmitButtonDidChange();
}

void VLApplyStashViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    if (m_stashes.isEmpty())
        setErrorMessage(text("This repository has no stashes to apply"));
    else if (m_selectedStash && m_stashes.contains(m_selectedStash))
        m_stashPopUpButton->setCurrentIndex(int(m_stashes.indexOf(m_selectedStash)));
}
