/*
 * Builds the items of the services bar from their identifiers and keeps the page switch in step
 * with the page shown. Identifiers are made by one helper from short names, so the default list,
 * the command table and the item factory agree only while they spell those names alike. The
 * setters just store the accounts and the page; a rebuilt bar takes its segment from the stored
 * page, and an existing one follows it through update().
 */
#include "VLServicesTouchBarController.h"

#include "VLSegmentedTouchBarItem.h"
#include "VLServiceAccount.h"

namespace {

// The page whose command a button sends, and the command.
struct CommandButton {
    const char* name;
    const char* title;
    const char* action;
    qint64 contentViewType;
};

// QT_TRANSLATE_NOOP only marks a title for translation under this class's context; the tr() call
// in makeItemForIdentifier looks it up when the button is made.
constexpr CommandButton CommandButtons[] = {
    {"CreateRepositoryItem", QT_TRANSLATE_NOOP("VLServicesTouchBarController", "Create Repository"),
     "createServiceRepository:", 0},
    // Spelled so since the first bar; customised bars stored it.
    {"CreatePubicKeyItem", QT_TRANSLATE_NOOP("VLServicesTouchBarController", "Create Public Key"),
     "createServicePublicKey:", 1},
    {"EditServiceAccountItem", QT_TRANSLATE_NOOP("VLServicesTouchBarController", "Edit Account"),
     "editServiceAccount:", 2},
};

} // namespace

VLServicesTouchBarController::VLServicesTouchBarController(KDResponder* target)
    : m_target(target)
{
}

VLServicesTouchBarController::~VLServicesTouchBarController() = default;

QString VLServicesTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Services.%1Identifier").arg(QLatin1String(name));
}

void VLServicesTouchBarController::setServiceAccounts(QList<std::shared_ptr<VLServiceAccount>> accounts)
{
    m_serviceAccounts = std::move(accounts);
}

QString VLServicesTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLServicesTouchBarController::defaultItemIdentifiers() const
{
    // Each name here needs a branch in makeItemForIdentifier or a row in CommandButtons; an
    // identifier with neither yields a null item.
    return {identifier("ServiceSectionItem"), identifier("CreateRepositoryItem"),
            identifier("CreatePubicKeyItem"), identifier("EditServiceAccountItem"),
            identifier("RemoveServiceAccountsItem")};
}

void VLServicesTouchBarController::configureTouchBar(VLTouchBar& touchBar)
{
    // The base goes first, so that whatever it writes to the customisation identifier is gone
    // after the clear below.
    VLTouchBarController::configureTouchBar(touchBar);
    // The bar is not customisable.
    touchBar.customizationIdentifier.clear();
}

void VLServicesTouchBarController::update()
{
    validateTouchBarItems();
    // The pointer is a QPointer: null before the first switch is made and again once that item is
    // deleted. A page number outside 0 to 2 leaves the selected segment as it was.
    if (m_segmentedTouchBarItem && m_selectedContentViewType >= 0 && m_selectedContentViewType <= 2)
        m_segmentedTouchBarItem->setSelectedSegment(int(m_selectedContentViewType));
}

VLTouchBarItem* VLServicesTouchBarController::makeItemForIdentifier(const QString& id)
{
    if (id == identifier("ServiceSectionItem"))
        return makeSectionItem(id);
    if (id == identifier("RemoveServiceAccountsItem")) {
        // The null target sets this item apart from the others, which are sent to m_target:
        // removal is handled by the services view's own registered action, not by the account's
        // pane.
        auto* item = new VLTouchBarItem(id, tr("Remove Accounts"), QIcon(),
                                        QStringLiteral("removeServiceAccounts:"), nullptr);
        item->setCustomizationLabel(item->text());
        return item;
    }
    for (const CommandButton& button : CommandButtons) {
        if (id != identifier(button.name))
            continue;
        auto* item =
            new VLTouchBarItem(id, tr(button.title), QIcon(), QString::fromLatin1(button.action), m_target);
        item->setCustomizationLabel(item->text());
        return item;
    }
    return nullptr;
}

VLTouchBarItem* VLServicesTouchBarController::makeSectionItem(const QString& id)
{
    // The order is the page number: segment 0 is Repositories, 1 Public Keys and 2 Account. Both
    // the selection below and update() use the number directly as the segment index.
    QList<VLTouchBarItem*> sections{
        new VLTouchBarItem(identifier("ServiceSectionRepositoriesItem"), tr("Repositories"), QIcon(),
                           QStringLiteral("showRepositoriesView:"), m_target),
        new VLTouchBarItem(identifier("ServiceSectionPublicKeysItem"), tr("Public Keys"), QIcon(),
                           QStringLiteral("showPublicKeysView:"), m_target),
        new VLTouchBarItem(identifier("ServiceSectionAccountItem"), tr("Account"), QIcon(),
                           QStringLiteral("showAccountView:"), m_target)};
    // A segment must be selected from the start, so a number other than 1 or 2 falls back to 0; a
    // stored 5 would select Repositories.
    const int selection =
        m_selectedContentViewType == 1 || m_selectedContentViewType == 2 ? int(m_selectedContentViewType) : 0;
    auto* item = new VLSegmentedTouchBarItem(id, sections, selection,
                                             VLSegmentedTouchBarItem::TrackingMode::SelectOne);
    item->setCustomizationLabel(tr("Services Section"));
    m_segmentedTouchBarItem = item;
    return item;
}
