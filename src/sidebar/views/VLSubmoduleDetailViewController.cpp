/*
 * Shows one submodule in a tabbed view and keeps three child pages on it. setSubmodule hands the
 * submodule to the pages and then updates; a tab change stores the new index and updates as well.
 * updateViewComponents then puts the page for the stored index into the tabs view. The pages are
 * created on first use and kept, so switching tabs reuses them.
 */
#include "VLSubmoduleDetailViewController.h"

#include "VLGitSubmodule.h"
#include "VLSettingsTabsView.h"
#include "VLSingleLineText.h"
#include "VLSubmoduleConfigSettingsViewController.h"
#include "VLSubmoduleGeneralSettingsViewController.h"

#include <QVBoxLayout>

namespace {

const char ContentViewTypeKey[] = "contentViewType";
const char SubmoduleKey[] = "submodule";

} // namespace

VLSubmoduleDetailViewController::VLSubmoduleDetailViewController(std::shared_ptr<VLGitRepository> repository,
                                                                 QObject* parent)
    : VLViewController(parent)
    , m_repository(std::move(repository))
{
}

VLSubmoduleDetailViewController::~VLSubmoduleDetailViewController() = default;

void VLSubmoduleDetailViewController::setSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    m_submodule = submodule;
    // The pages get the submodule before any update, or the shown page would be refreshed with the
    // old one. These calls also create a page that was not made yet.
    generalSettingsViewController().setSubmodule(submodule);
    configSettingsViewController(1).setSubmodule(submodule);
    configSettingsViewController(2).setSubmodule(submodule);
    update();
    // The view state of this controller holds just the tab and the submodule's name, so another
    // submodule of the same name leaves it unchanged; the shown page is therefore updated
    // directly.
    if (KDViewController* shown = &page(m_selectedContentViewType); shown->isViewLoaded())
        shown->update();
}

void VLSubmoduleDetailViewController::setSelectedContentViewType(int type)
{
    m_selectedContentViewType = type;
    update();
}

VLSettingsTabsView* VLSubmoduleDetailViewController::tabsView() const
{
    return m_tabsView;
}

VLSubmoduleGeneralSettingsViewController& VLSubmoduleDetailViewController::generalSettingsViewController()
{
    if (!m_generalSettingsViewController)
        m_generalSettingsViewController =
            std::make_unique<VLSubmoduleGeneralSettingsViewController>(m_repository);
    return *m_generalSettingsViewController;
}

VLSubmoduleConfigSettingsViewController&
VLSubmoduleDetailViewController::configSettingsViewController(int type)
{
    // Any type but 1 gives the local page, so page() sends just 1 and 2 here.
    auto& controller = type == 1 ? m_sharedSettingsViewController : m_localSettingsViewController;
    if (!controller)
        controller = std::make_unique<VLSubmoduleConfigSettingsViewController>(
            m_repository,
            type == 1 ? VLGitSubmoduleConfigType::Gitmodules : VLGitSubmoduleConfigType::LocalConfig);
    return *controller;
}

KDViewController& VLSubmoduleDetailViewController::page(int type)
{
    if (type == 1 || type == 2)
        return configSettingsViewController(type);
    return generalSettingsViewController();
}

QWidget* VLSubmoduleDetailViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLSubmoduleDetailViewController"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // The position of a title is the index that page() takes: 0 General, 1 shared, 2 local.
    m_tabsView =
        new VLSettingsTabsView({tr("General"), tr("Shared Configuration"), tr("Local Configuration")}, view);
    layout->addWidget(m_tabsView);
    connect(m_tabsView, &VLSettingsTabsView::contentViewSelectionDidChange, this,
            &VLSubmoduleDetailViewController::setSelectedContentViewType);
    return view;
}

void VLSubmoduleDetailViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setInteger(QString::fromLatin1(ContentViewTypeKey), m_selectedContentViewType);
    viewState().setObject(QString::fromLatin1(SubmoduleKey), m_submodule ? m_submodule->name() : QString());
}

void VLSubmoduleDetailViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    if (!m_tabsView)
        return;
    m_tabsView->setTitle(m_submodule ? VLSingleLineText::fromText(m_submodule->name()) : QString());
    m_tabsView->setCurrentIndex(m_selectedContentViewType);
    KDViewController& shown = page(m_selectedContentViewType);
    m_tabsView->displayContentView(shown.view());
    // Needed on a tab change too: setSubmodule updates only the page shown at that time, so a page
    // coming to the front may still have the rows of an earlier submodule.
    shown.update();
}
