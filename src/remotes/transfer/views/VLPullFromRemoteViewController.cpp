/*
 * Lets the user pick what to pull into the head branch and how, and turns the two option boxes
 * into a bit mask for the caller. The constructor gathers the sources, and loadContentView may add
 * a preset ref to them, so m_pullSources and the pop-up rows keep the same order and a row number
 * serves as the list index. A change of source replaces m_selectedRef, has the submit button
 * checked again and recomputes the option boxes. Those start from the user defaults, which are
 * written when the user toggles a box, while a Subversion source overrides them on screen only.
 */
#include "VLPullFromRemoteViewController.h"

#include "VLGitBranch.h"
#include "VLGitPullOperation.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLTransferRepositoryCommands.h"

#include "UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLPullFromRemoteViewController", source);
}

// Works on its own copy of the list. The move keeps the order of the others: with the default at
// index 2, A B C D becomes C A B D. Without a default the order is unchanged.
QList<VLGitPullSource> defaultFirst(QList<VLGitPullSource> sources)
{
    for (qsizetype index = 0; index < sources.size(); ++index) {
        if (sources.at(index).isDefaultPullSource()) {
            sources.move(index, 0);
            break;
        }
    }
    return sources;
}

} // namespace

// m_pullSources is built from m_repository, not from the moved-from parameter, and so relies on
// m_repository being declared before it.
VLPullFromRemoteViewController::VLPullFromRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                                                               QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_pullSources(defaultFirst(VLGitPullSource::allPullSourcesForHeadBranchOfRepository(*m_repository)))
{
    setMessageTitle(text("Pull"));
    setMessageText(text(
        "Fetches changes from the chosen remote branch and integrates them into your local HEAD branch."));
    setSubmitButtonTitle(text("Pull"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/pull/mac"));
    setShowsContentView(true);
}

bool VLPullFromRemoteViewController::rebase() const
{
    // The box exists only once the view is loaded; until then the answer is false.
    return m_rebaseCheckbox && m_rebaseCheckbox->isChecked();
}

bool VLPullFromRemoteViewController::verifySignatures() const
{
    return m_verifySignaturesCheckbox && m_verifySignaturesCheckbox->isChecked();
}

quint64 VLPullFromRemoteViewController::pullOptions() const
{
    return (rebase() ? VLGitPullOptionRebase : 0) |
           (verifySignatures() ? VLGitPullOptionVerifySignatures : 0);
}

bool VLPullFromRemoteViewController::validatesSubmitButton() const
{
    return m_selectedRef != nullptr;
}

QWidget* VLPullFromRemoteViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_selectedRef) {
        // Compared by full ref name rather than by pointer, so a preset that is another object for
        // the same ref is not listed twice.
        const bool listed =
            std::any_of(m_pullSources.cbegin(), m_pullSources.cend(), [&](const VLGitPullSource& source) {
                return source.ref()->fullRefName() == m_selectedRef->fullRefName();
            });
        // A branch a menu names is offered even when the head branch does not track it.
        if (!listed && m_selectedRef->type() != VLGitRefType::Tag)
            m_pullSources.append(
                VLGitPullSource(m_selectedRef->type() == VLGitRefType::RemoteBranch
                                    ? std::static_pointer_cast<VLGitRemoteBranch>(m_selectedRef)->remote()
                                    : nullptr,
                                m_selectedRef, m_selectedRef->refName()));
    }
    m_sourcePopUp = new QComboBox(view);
    m_sourcePopUp->setObjectName(QStringLiteral("pullSourcePopUp"));
    // A QComboBox uses a QStandardItemModel unless given another model, so the cast succeeds;
    // single rows can be disabled only through it.
    auto* model = qobject_cast<QStandardItemModel*>(m_sourcePopUp->model());
    int selectedIndex = -1;
    // The first available source is taken, then a later one replaces it if it matches the preset.
    // With available rows origin/main and origin/dev and origin/dev preset, the index goes from 0
    // to 1. A preset tag or an unavailable preset matches no usable row, so the first available
    // source stays.
    for (const VLGitPullSource& source : m_pullSources) {
        m_sourcePopUp->addItem(source.title());
        if (!source.isAvailable())
            model->item(m_sourcePopUp->count() - 1)->setEnabled(false);
        else if (selectedIndex < 0 ||
                 (m_selectedRef && source.ref()->fullRefName() == m_selectedRef->fullRefName()))
            selectedIndex = m_sourcePopUp->count() - 1;
    }
    layout->addRow(text("Pull from:"), m_sourcePopUp);
    if (m_pullSources.isEmpty())
        setErrorMessage(text("This repository has no remotes yet"));
    // Set explicitly, even to -1, because the pop-up selects its first row by itself when filled,
    // and that row may be unavailable.
    m_sourcePopUp->setCurrentIndex(selectedIndex);
    // Replaces the preset, so that the selected ref and the row shown agree. It is null when no
    // source can be used.
    m_selectedRef = selectedIndex < 0 ? nullptr : m_pullSources.at(selectedIndex).ref();
    connect(m_sourcePopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedRef = index >= 0 && index < m_pullSources.size() && m_pullSources.at(index).isAvailable()
                            ? m_pullSources.at(index).ref()
                            : nullptr;
        validatesSubmitButtonDidChange();
        updateOptionStates();
    });

    m_rebaseCheckbox = new QCheckBox(text("Rebase instead of merge"), view);
    m_rebaseCheckbox->setObjectName(QStringLiteral("rebaseCheckbox"));
    // Runs for the user's clicks; updateOptionStates blocks the signal while it sets the box.
    connect(m_rebaseCheckbox, &QCheckBox::toggled, this, [](bool checked) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase), checked);
    });
    layout->addRow(QString(), m_rebaseCheckbox);
    m_verifySignaturesCheckbox = new QCheckBox(text("Verify signatures of pulled commits"), view);
    m_verifySignaturesCheckbox->setObjectName(QStringLiteral("verifySignaturesCheckbox"));
    connect(m_verifySignaturesCheckbox, &QCheckBox::toggled, this, [](bool checked) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionPullVerifySignatures), checked);
    });
    layout->addRow(QString(), m_verifySignaturesCheckbox);
    updateOptionStates();
    return view;
}

// The type check must come before the cast, since static_pointer_cast does not verify that the ref
// is a remote branch. Local branches and a remote branch without a remote count as not Subversion.
bool VLPullFromRemoteViewController::pullsFromSVN() const
{
    if (!m_selectedRef || m_selectedRef->type() != VLGitRefType::RemoteBranch)
        return false;
    const auto remote = std::static_pointer_cast<VLGitRemoteBranch>(m_selectedRef)->remote();
    return remote && remote->isSVNRemote();
}

// Starts again from the stored options on every source change, so a forced state does not linger.
// With rebase stored as off, choosing an SVN source shows it ticked and greyed; going back to a
// Git source unticks it, unless the head branch tracks SVN.
void VLPullFromRemoteViewController::updateOptionStates()
{
    if (!m_rebaseCheckbox || !m_verifySignaturesCheckbox)
        return;
    const bool isSVN = pullsFromSVN();
    const auto head = m_repository->headBranch();
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Set here, not by the user: the stored choices stay as they were.
    const QSignalBlocker rebaseBlocker(m_rebaseCheckbox);
    const QSignalBlocker verifyBlocker(m_verifySignaturesCheckbox);
    // A branch bound to SVN can only be rebased.
    m_rebaseCheckbox->setChecked(
        isSVN || (head && head->isTrackingSVN()) ||
        defaults.boolForKey(QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase)));
    // Depends on the source alone: a head branch tracking SVN has rebase ticked for a Git source
    // too, but the user can still untick it.
    m_rebaseCheckbox->setEnabled(!isSVN);
    m_verifySignaturesCheckbox->setChecked(
        !isSVN && defaults.boolForKey(QString::fromLatin1(VLUserDefaultsDialogueOptionPullVerifySignatures)));
    m_verifySignaturesCheckbox->setEnabled(!isSVN);
}
