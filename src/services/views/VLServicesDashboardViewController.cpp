/*
 * Shows a grid of tiles, one for each hosting service, whose buttons start adding an account
 * through the shared account controller. The tiles are built once in loadView; logos and button
 * states are refreshed later by finding the widgets by object name and reading the service type
 * stored on each. Logos are drawn when the view loads and again when the view styles change, and
 * the buttons are checked again whenever the view appears.
 */
#include "VLServicesDashboardViewController.h"

#include "VLGeneralViewStyles.h"
#include "VLService.h"
#include "VLServiceAccountController.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesTemplateImage.h"
#include "VLViewStyles.h"
#include "VLViewStylesObserver.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order here is the order on screen, five to a row: the first five entries fill the top row
// and the other five the bottom one.
constexpr VLServiceType TileTypes[] = {
    VLServiceType::GitHub,      VLServiceType::Bitbucket,  VLServiceType::GitLab,
    VLServiceType::AzureDevOps, VLServiceType::Beanstalk,  VLServiceType::GitHubEnterprise,
    VLServiceType::Stash,       VLServiceType::GitLabCEEE, VLServiceType::AzureDevOpsServer,
    VLServiceType::GitSwarm,
};

// One service gets a title of its own here; the others use the shared display name.
QString tileTitle(VLServiceType type)
{
    return type == VLServiceType::GitLabCEEE ? QStringLiteral("GitLab Community / Enterprise")
                                             : VLServicesLabelViewHelper::displayNameForServiceType(type);
}

constexpr QSize LogoSize(64, 64);

} // namespace

VLServicesDashboardViewController::VLServicesDashboardViewController(QObject* parent)
    : VLViewController(parent)
    , m_serviceAccountController(std::make_unique<VLServiceAccountController>())
    , m_viewStylesObserver(std::make_unique<VLViewStylesObserver>(this))
{
    m_viewStylesObserver->startObserving();
}

VLServicesDashboardViewController::~VLServicesDashboardViewController()
{
    // Stopped before the members are destroyed, so no style change is delivered to a controller
    // that is half gone.
    m_viewStylesObserver->stopObserving();
}

QWidget* VLServicesDashboardViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesDashboardView"));
    auto* layout = new QVBoxLayout(view);
    // Spare height is shared one part above to two parts below, which places the content somewhat
    // above the middle. With 300 to spare, 100 goes above and 200 below.
    layout->addStretch(1);
    auto* title = new QLabel(tr("Connect Velto to your hosting services"), view);
    title->setObjectName(QStringLiteral("dashboardTitle"));
    QFont font = title->font();
    font.setPointSizeF(18);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    int index = 0;
    for (const VLServiceType type : TileTypes) {
        auto* tile = new QFrame(view);
        tile->setObjectName(QStringLiteral("serviceTile"));
        tile->setFrameShape(QFrame::StyledPanel);
        tile->setFixedSize(138, 138);
        // The self-hosted services' tiles are set apart (Beanstalk and Azure DevOps are hosted).
        const bool alternate = VLService::isPrivateServiceType(type) && type != VLServiceType::Beanstalk &&
                               type != VLServiceType::AzureDevOps;
        tile->setProperty("usesAlternateDisplay", alternate);
        if (alternate)
            tile->setFrameShadow(QFrame::Sunken);
        auto* tileLayout = new QVBoxLayout(tile);
        auto* logo = new QLabel(tile);
        logo->setObjectName(QStringLiteral("serviceImage"));
        // updateLogos reads the type back from this property, so its name and the object name
        // above must match what is looked up there. The label stays empty until then.
        logo->setProperty("serviceType", quint64(type));
        logo->setAlignment(Qt::AlignCenter);
        tileLayout->addWidget(logo, 0, Qt::AlignHCenter);
        auto* name = new QLabel(tileTitle(type), tile);
        name->setObjectName(QStringLiteral("serviceTitle"));
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        tileLayout->addWidget(name, 1);
        auto* add = new QPushButton(tr("Add Account"), tile);
        add->setObjectName(QStringLiteral("addAccountButton"));
        add->setProperty("serviceType", quint64(type));
        add->setEnabled(m_serviceAccountController->canAddServiceAccount(type));
        // The type is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(add, &QPushButton::clicked, this,
                [this, type] { m_serviceAccountController->addServiceAccount(type); });
        tileLayout->addWidget(add);
        // Index 7, for example, goes to row 7 / 5 = 1 and column 7 % 5 = 2, the third tile of the
        // second row.
        grid->addWidget(tile, index / 5, index % 5);
        ++index;
    }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addLayout(grid);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(2);
    return view;
}

void VLServicesDashboardViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    updateLogos();
}

void VLServicesDashboardViewController::viewStylesDidChangeWithNotification(const Notification&)
{
    // Styles can change before the view exists. Nothing is lost by skipping that, as viewDidLoad
    // draws the logos with the styles in force by then.
    if (isViewLoaded())
        updateLogos();
}

// The text colour and the screen's pixel ratio go into each pixmap when it is made, so a change of
// style needs new pixmaps and not just a repaint.
void VLServicesDashboardViewController::updateLogos()
{
    for (auto* logo : view()->findChildren<QLabel*>(QStringLiteral("serviceImage"))) {
        const auto type = VLServiceType(logo->property("serviceType").toULongLong());
        logo->setPixmap(VLServicesTemplateImage::pixmap(
            VLServicesImageViewHelpers::dashboardLogoImageForServiceType(type), LogoSize,
            VLViewStyles::general().textColor, logo->devicePixelRatioF()));
    }
}

void VLServicesDashboardViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // Set here because the view has its window by the time it appears, which is not so while
    // loadView builds it. It is set again on each appearance, so a view moved to another window
    // passes on the new one.
    m_serviceAccountController->setWindow(view()->window());
    // The dialogues may have registered since the tiles were made.
    for (auto* button : view()->findChildren<QPushButton*>(QStringLiteral("addAccountButton")))
        button->setEnabled(m_serviceAccountController->canAddServiceAccount(
            VLServiceType(button->property("serviceType").toULongLong())));
}
