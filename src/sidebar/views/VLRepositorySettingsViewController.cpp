/*
 * Hosts the pages of a repository's settings behind a tab bar and shows one at a time. A click on
 * a tab and a call from code both end in setSelectedContentViewType(), which stores the number and
 * asks for an update. The update copies the number into the view state, and updateViewComponents()
 * swaps the page when that number or the repository changed. Pages come from
 * contentViewController(), which makes them on demand and keeps them for the next visit.
 */
#include "VLRepositorySettingsViewController.h"

#include "VLGitRepository.h"
#include "VLRepositoryGeneralSettingsViewController.h"
#include "VLRepositoryGitFlowSettingsViewController.h"
#include "VLRepositoryGitLFSSettingsViewController.h"
#include "VLRepositoryIgnoresViewController.h"
#include "VLSettingsTabsView.h"

#include <QVBoxLayout>

namespace {

// Written in updateViewState() and tested in updateViewComponents(); the two must use the same key
// for a change of tab to be noticed.
const char ContentViewTypeKey[] = "contentViewType";

} // namespace

VLRepositorySettingsViewController::VLRepositorySettingsViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLRepositorySettingsNavigationIdentifier), parent)
{
}

VLRepositorySettingsViewController::~VLRepositorySettingsViewController() = default;

VLSettingsTabsView* VLRepositorySettingsViewController::tabsView() const
{
    return m_tabsView;
}

void VLRepositorySettingsViewController::setSelectedContentViewType(int type)
{
    // The number is stored unchecked. One outside the enum gets no page from
    // contentViewController(), so a null view is displayed.
    m_selectedContentViewType = type;
    update();
}

KDViewController* VLRepositorySettingsViewController::contentViewController(int type)
{
    // The pages take the repository in their constructors, so none is made or handed out without
    // one.
    if (!repository())
        return nullptr;
    switch (type) {
    case General:
        if (!m_generalSettingsViewController)
            m_generalSettingsViewController =
                std::make_unique<VLRepositoryGeneralSettingsViewController>(repository());
        return m_generalSettingsViewController.get();
    case GitLFS:
        if (!m_gitLFSSettingsViewController)
            m_gitLFSSettingsViewController =
                std::make_unique<VLRepositoryGitLFSSettingsViewController>(repository());
        return m_gitLFSSettingsViewController.get();
    case GitFlow:
        if (!m_gitFlowSettingsViewController)
            m_gitFlowSettingsViewController =
                std::make_unique<VLRepositoryGitFlowSettingsViewController>(repository());
        return m_gitFlowSettingsViewController.get();
    // Ignores and Excludes use the same class in different modes; each has its own instance, so
    // switching between the two tabs does not mix their contents.
    case Ignores:
        if (!m_ignoresViewController)
            m_ignoresViewController = std::make_unique<VLRepositoryIgnoresViewController>(
                repository(), VLGitIgnoreEntriesMode::Ignore);
        return m_ignoresViewController.get();
    case Excludes:
        if (!m_excludesViewController)
            m_excludesViewController = std::make_unique<VLRepositoryIgnoresViewController>(
                repository(), VLGitIgnoreEntriesMode::Exclude);
        return m_excludesViewController.get();
    default:
        return nullptr;
    }
}

QString VLRepositorySettingsViewController::windowSubtitle() const
{
    return repository() ? tr("Settings") : QString();
}

QWidget* VLRepositorySettingsViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLRepositorySettingsViewController"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // The titles stand in the order of ContentViewType, because a tab's index is used as the type:
    // index 2 is both "Git Flow" and GitFlow. A new tab needs its place in both.
    m_tabsView = new VLSettingsTabsView(
        {tr("General"), tr("Git LFS"), tr("Git Flow"), tr("Ignores"), tr("Excludes")}, view);
    layout->addWidget(m_tabsView);
    connect(m_tabsView, &VLSettingsTabsView::contentViewSelectionDidChange, this,
            &VLRepositorySettingsViewController::setSelectedContentViewType);
    return view;
}

void VLRepositorySettingsViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    viewState().setInteger(QString::fromLatin1(ContentViewTypeKey), m_selectedContentViewType);
}

void VLRepositorySettingsViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    // Null until loadView() has run, and again once Qt has destroyed the view.
    if (!m_tabsView)
        return;
    m_tabsView->setTitle(repository() ? repository()->name() : QString());
    // The title above is refreshed on each pass, but the page is exchanged only for another tab or
    // repository. Other updates leave the displayed page alone.
    if (!viewState().hasChangedValueForKey(QString::fromLatin1(ContentViewTypeKey)) &&
        !viewState().hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey)))
        return;
    // Brings the tab bar in line when the selection came from code and not from a click.
    m_tabsView->setCurrentIndex(m_selectedContentViewType);
    KDViewController* page = contentViewController(m_selectedContentViewType);
    m_tabsView->displayContentView(page ? page->view() : nullptr);
    // A kept page may have been out of sight for a while, so it is brought up to date when it is
    // shown again.
    if (page)
        page->update();
    invalidateWindowTitle();
}
