/*
 * Shows the remote named by the window's arguments on two tabs and keeps both pages supplied with
 * it. Changed arguments, reloaded remotes and a clicked tab all lead to update; updateViewState
 * then records the remote's name and the tab, and updateViewComponents hands over the remote and
 * displays the chosen page. The pages are made on first use and kept.
 */
#include "VLRemoteViewController.h"

#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLRemoteBranchesSettingsViewController.h"
#include "VLRemoteGeneralSettingsViewController.h"
#include "VLSettingsTabsView.h"

#include <QVBoxLayout>

namespace {

const char RemoteNameKey[] = "remoteName";
const char ContentViewTypeKey[] = "contentViewType";

} // namespace

VLRemoteViewController::VLRemoteViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLRemoteSettingsNavigationIdentifier), parent)
{
}

VLRemoteViewController::~VLRemoteViewController() = default;

VLSettingsTabsView* VLRemoteViewController::tabsView() const
{
    return m_tabsView;
}

std::shared_ptr<VLGitRemote> VLRemoteViewController::remote() const
{
    // The record is looked up by name on each call and not stored here, so the answer follows the
    // arguments and the repository.
    return repository() && !arguments().remoteName.isEmpty()
               ? repository()->remoteForName(arguments().remoteName)
               : nullptr;
}

void VLRemoteViewController::setSelectedContentViewType(int type)
{
    // The type is the index of the tab: 0 for General, 1 for Branches, in the order of the titles
    // in loadView.
    m_selectedContentViewType = type;
    update();
}

VLRemoteGeneralSettingsViewController& VLRemoteViewController::generalSettingsViewController()
{
    // The page keeps the repository it is made with, so the first call should come once
    // repository() is set; updateViewComponents checks that before it gets here.
    if (!m_generalSettingsViewController)
        m_generalSettingsViewController =
            std::make_unique<VLRemoteGeneralSettingsViewController>(repository());
    return *m_generalSettingsViewController;
}

VLRemoteBranchesSettingsViewController& VLRemoteViewController::branchesSettingsViewController()
{
    if (!m_branchesSettingsViewController)
        m_branchesSettingsViewController =
            std::make_unique<VLRemoteBranchesSettingsViewController>(repository());
    return *m_branchesSettingsViewController;
}

QString VLRemoteViewController::windowSubtitle() const
{
    const auto shown = remote();
    return shown ? tr("Remote “%1”").arg(shown->name()) : QString();
}

void VLRemoteViewController::argumentsDidChange()
{
    update();
}

void VLRemoteViewController::repositoryDidUpdateRemotes(const Notification&)
{
    update();
}

QWidget* VLRemoteViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLRemoteViewController"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabsView = new VLSettingsTabsView({tr("General"), tr("Branches")}, view);
    layout->addWidget(m_tabsView);
    connect(m_tabsView, &VLSettingsTabsView::contentViewSelectionDidChange, this,
            &VLRemoteViewController::setSelectedContentViewType);
    return view;
}

void VLRemoteViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    const auto shown = remote();
    viewState().setObject(QString::fromLatin1(RemoteNameKey), shown ? shown->name() : QString());
    viewState().setInteger(QString::fromLatin1(ContentViewTypeKey), m_selectedContentViewType);
}

void VLRemoteViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    // The tabs view is null until loadView has run.
    if (!m_tabsView || !repository())
        return;
    const auto shown = remote();
    // Going from "origin" to "upstream" changes the key; switching tabs does not. Both pages get
    // the remote, the hidden one too, so a later tab switch has nothing to hand over.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(RemoteNameKey))) {
        generalSettingsViewController().setRemote(shown);
        branchesSettingsViewController().setRemote(shown);
        m_tabsView->setTitle(shown ? shown->name() : QString());
        invalidateWindowTitle();
    }
    m_tabsView->setCurrentIndex(m_selectedContentViewType);
    // A type other than 1 falls back to the General page.
    VLSettingsPageViewController& page =
        m_selectedContentViewType == 1
            ? static_cast<VLSettingsPageViewController&>(branchesSettingsViewController())
            : generalSettingsViewController();
    m_tabsView->displayContentView(page.view());
    // The page is updated last, after setRemote, so that its own view state reads the new remote's
    // name.
    page.update();
}
