/*
 * Collects hosting accounts during getting started and creates them when it ends. Each service
 * type has a page, made on first use and kept in m_pages, that holds a form and an "added" panel;
 * which of the two is visible follows from whether the page has credentials. A form reports back
 * through the delegate calls: submitting stores its credentials in the page, cancelling replaces
 * the form. Ending the step turns the stored credentials into create actions and then clears them.
 */
#include "VLGettingStartedServicesViewController.h"

#include "VLActionManager.h"
#include "VLErrorController.h"
#include "VLLog.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServiceCreateAccountAction.h"
#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

VLGettingStartedServicesViewController::VLGettingStartedServicesViewController(QObject* parent)
    : VLGettingStartedDetailController(tr("Connect your hosting service accounts"), parent)
{
}

// The pages are destroyed only after this body, so the forms are detached first and cannot call a
// delegate that is already being torn down.
VLGettingStartedServicesViewController::~VLGettingStartedServicesViewController()
{
    for (auto& [type, page] : m_pages)
        if (page.dialogue)
            page.dialogue->setDelegate(nullptr);
}

QComboBox* VLGettingStartedServicesViewController::servicePopUpButton() const
{
    // Null until loadContentView() has run.
    return m_servicePopUpButton;
}

// The position in this list is the row in the pop-up. Both the handler of the pop-up and
// setSelectedServiceType() convert between type and row through it.
QList<VLServiceType> VLGettingStartedServicesViewController::serviceTypes()
{
    using Type = VLServiceType;
    return {Type::GitHub,     Type::Beanstalk, Type::GitLab, Type::Bitbucket,   Type::GitHubEnterprise,
            Type::GitLabCEEE, Type::GitSwarm,  Type::Stash,  Type::AzureDevOps, Type::AzureDevOpsServer};
}

QWidget* VLGettingStartedServicesViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_servicePopUpButton = new QComboBox(view);
    m_servicePopUpButton->setObjectName(QStringLiteral("servicePopUpButton"));
    m_servicePopUpButton->setIconSize(QSize(16, 16));
    for (const VLServiceType type : serviceTypes())
        m_servicePopUpButton->addItem(VLServicesImageViewHelpers::menuItemServiceIconForServiceType(type),
                                      VLServicesLabelViewHelper::displayNameForServiceType(type),
                                      QVariant::fromValue(quint64(type)));
    connect(m_servicePopUpButton, &QComboBox::activated, this, [this](int index) {
        // An index outside the list falls back to GitHub.
        setSelectedServiceType(serviceTypes().value(index, VLServiceType::GitHub));
    });
    m_serviceContentView = new QStackedWidget(view);
    m_serviceContentView->setObjectName(QStringLiteral("serviceContentView"));
    layout->addWidget(m_servicePopUpButton, 0, Qt::AlignLeft);
    layout->addWidget(m_serviceContentView, 1);
    // Applies a type that may have been chosen before there was a view. Both widgets must exist by
    // now.
    setSelectedServiceType(m_selectedServiceType);
    return view;
}

// Types that are not in the pop-up are ignored. Before the view is loaded the choice is only
// remembered. Setting the pop-up's index does not emit activated, so this does not call itself
// again.
void VLGettingStartedServicesViewController::setSelectedServiceType(VLServiceType type)
{
    if (!serviceTypes().contains(type))
        return;
    m_selectedServiceType = type;
    if (!m_serviceContentView)
        return;
    m_servicePopUpButton->setCurrentIndex(int(serviceTypes().indexOf(type)));
    AccountPage& shown = page(type);
    // A page is added once and then stays in the stack, hidden while another is shown, which is
    // how its typed input survives.
    if (m_serviceContentView->indexOf(shown.view) < 0)
        m_serviceContentView->addWidget(shown.view);
    m_serviceContentView->setCurrentWidget(shown.view);
}

VLGettingStartedServicesViewController::AccountPage&
VLGettingStartedServicesViewController::page(VLServiceType type)
{
    // Creates an empty entry if there is none; the form pointer tells whether the page has been
    // built. References into a std::map stay valid when other entries are added, so callers may
    // hold on to the result.
    AccountPage& page = m_pages[type];
    if (page.dialogue)
        return page;
    page.view = new QWidget;
    auto* layout = new QVBoxLayout(page.view);
    layout->setContentsMargins(0, 8, 0, 0);
    page.addedView = new QWidget(page.view);
    auto* addedLayout = new QVBoxLayout(page.addedView);
    page.addedLabel = new QLabel(page.addedView);
    page.addedLabel->setObjectName(QStringLiteral("statusMessage"));
    page.addedLabel->setTextFormat(Qt::PlainText);
    auto* remove = new QPushButton(tr("Remove Account"), page.addedView);
    remove->setObjectName(QStringLiteral("removeAccountButton"));
    // Captures the type rather than the page, and the page is looked up again on the click.
    connect(remove, &QPushButton::clicked, this, [this, type] { removeAccount(type); });
    addedLayout->addWidget(page.addedLabel);
    addedLayout->addWidget(remove, 0, Qt::AlignLeft);
    addedLayout->addStretch(1);
    page.addedView->hide();
    layout->addWidget(page.addedView, 1);
    // Runs last because makeDialogue() needs the page's view and its layout.
    makeDialogue(page, type);
    return page;
}

// Used for the first form and for each replacement. The page's view must already have the
// QVBoxLayout that page() installs, as the cast relies on it. Inserting at 0 puts the form above
// the "added" panel.
void VLGettingStartedServicesViewController::makeDialogue(AccountPage& page, VLServiceType type)
{
    page.dialogue = VLServicesAccountDialogueViewController::dialogueForServiceType(type);
    page.dialogue->setSubmitButtonTitle(tr("Add Account"));
    page.dialogue->setDelegate(this);
    static_cast<QVBoxLayout*>(page.view->layout())->insertWidget(0, page.dialogue->view(), 1);
}

VLServicesAccountDialogueViewController&
VLGettingStartedServicesViewController::accountDialogue(VLServiceType type)
{
    return *page(type).dialogue;
}

void VLGettingStartedServicesViewController::showAddedState(AccountPage& page)
{
    const bool added = page.credentials.has_value();
    page.dialogue->view()->setVisible(!added);
    page.addedView->setVisible(added);
    // The credentials are read only when present. For user "octo" the label says "Account added.
    // octo".
    page.addedLabel->setText(added ? tr("Account added.") + QLatin1Char(' ') + page.credentials->username
                                   : QString());
}

// The page is found by comparing addresses, since the call names only the dialogue. The page gets
// its own copy of the credentials, and a later submit replaces it.
void VLGettingStartedServicesViewController::dialogueDidSubmit(VLDialogueViewController& dialogue)
{
    for (auto& [type, page] : m_pages)
        if (page.dialogue.get() == &dialogue) {
            page.credentials = page.dialogue->serviceAccountCredentials();
            showAddedState(page);
        }
}

// The queued call carries the type and has this controller as its context, so Qt drops it if the
// controller is destroyed before it runs.
void VLGettingStartedServicesViewController::dialogueDidCancel(VLDialogueViewController& dialogue)
{
    // Cancel outside a check discards what was typed: the form starts again, empty.
    for (auto& [type, page] : m_pages)
        if (page.dialogue.get() == &dialogue) {
            // After the dialogue's own call has returned: it goes with the old form.
            QMetaObject::invokeMethod(
                this, [this, type = type] { removeAccount(type); }, Qt::QueuedConnection);
            return;
        }
}

// Drops the credentials and swaps the form for a new one; a type whose form was never made is left
// alone. The page's own view and panel remain, so the "Remove Account" button is not destroyed
// during its own click.
void VLGettingStartedServicesViewController::removeAccount(VLServiceType type)
{
    AccountPage& page = m_pages[type];
    if (!page.dialogue)
        return;
    page.credentials.reset();
    // Fetched before the dialogue is released, as there is no way to reach the view afterwards.
    QWidget* old = page.dialogue->view();
    page.dialogue->setDelegate(nullptr);
    page.dialogue.reset();
    // deleteLater() waits for the event loop, so without hiding, the old form would still show
    // beside the new one.
    old->hide();
    old->deleteLater();
    makeDialogue(page, type);
    showAddedState(page);
}

// The order is written out here and differs from the pop-up's: GitHub Enterprise is second, not
// Beanstalk. Entries are looked up with find(), because operator[] would insert pages and is not
// available in a const method. Types without credentials are skipped.
QList<VLServiceAccountCredentials>
VLGettingStartedServicesViewController::allServiceAccountCredentials() const
{
    using Type = VLServiceType;
    QList<VLServiceAccountCredentials> all;
    for (const Type type :
         {Type::GitHub, Type::GitHubEnterprise, Type::Beanstalk, Type::Bitbucket, Type::Stash, Type::GitLab,
          Type::GitLabCEEE, Type::GitSwarm, Type::AzureDevOps, Type::AzureDevOpsServer})
        if (const auto found = m_pages.find(type); found != m_pages.end() && found->second.credentials)
            all.append(*found->second.credentials);
    return all;
}

void VLGettingStartedServicesViewController::gettingStartedDidEnd()
{
    // The actions outlive the window; each new account syncs as one added in the services window.
    for (const auto& credentials : allServiceAccountCredentials()) {
        auto action = std::make_shared<VLServiceCreateAccountAction>(credentials);
        // The callback holds the action, which keeps it alive until the result arrives and lets
        // its account be read then. It does not capture this controller.
        VLActionManager::sharedManager().performAction(action, [action](const ErrorPtr& error) {
            if (error) {
                // The page said "Account added.": an account that could not be made (its secret
                // refused by a keychain that did not answer in time, say) is said so.
                VLLog::write(VLLog::Category::Default, error->debugDescription());
                VLErrorController::sharedController().presentError(error);
                return;
            }
            // The account is checked before use, so a success that yields none starts no sync.
            if (const auto& account = action->serviceAccount())
                VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(*account, true,
                                                                                       nullptr);
        });
    }
    // A second call then finds no credentials and creates nothing twice. The loop above worked on
    // copies, so clearing does not affect the actions.
    for (auto& [type, page] : m_pages)
        page.credentials.reset();
}
