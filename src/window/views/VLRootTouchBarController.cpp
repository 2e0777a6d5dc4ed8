/*
 * Builds the application-wide Touch Bar: a Quick Open popover, a clone button and an activity
 * button. The Quick Open list is fetched from the main managed object context, kept in a member
 * and turned into menu actions that open the chosen repository's window. Both `update` and the
 * making of the popover item refresh that list and then refill the one menu the controller owns.
 * Clone and Activity carry only a command name, which is answered elsewhere.
 */
#include "VLRootTouchBarController.h"

#include "FetchRequest.h"
#include "KDMenu.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLLazyStandardIconEngine.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLSingleLineText.h"
#include "VLTouchBarItem.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

namespace {

constexpr qsizetype QuickOpenLimit = 5;

QString identifier(const char* name)
{
    // "Clone" gives an identifier ending in "Main.CloneItemIdentifier"; the item lists and
    // `makeItemForIdentifier` both go through here, so they match.
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Main.%1ItemIdentifier").arg(QLatin1String(name));
}

} // namespace

VLRootTouchBarController::VLRootTouchBarController()
    : m_quickOpenMenu(std::make_unique<QMenu>())
{
    m_quickOpenMenu->setObjectName(QStringLiteral("quickOpenMenu"));
}

VLRootTouchBarController::~VLRootTouchBarController() = default;

QString VLRootTouchBarController::customizationIdentifier() const
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Root.CustomizationIdentifier");
}

QStringList VLRootTouchBarController::defaultItemIdentifiers() const
{
    return {identifier("QuickOpenPopover"), QString::fromLatin1(VLTouchBarOtherItemsProxyItemIdentifier),
            identifier("Clone")};
}

QStringList VLRootTouchBarController::customizationRequiredItemIdentifiers() const
{
    return {QString::fromLatin1(VLTouchBarOtherItemsProxyItemIdentifier)};
}

QStringList VLRootTouchBarController::customizationAllowedItemIdentifiers() const
{
    // Activity is offered for customization only; the default bar leaves it out.
    return {identifier("QuickOpenPopover"), identifier("Activity"), identifier("Clone")};
}

QList<std::shared_ptr<VLGitRepository>> VLRootTouchBarController::localRepositories()
{
    const auto context = ManagedObjectContext::mainContext();
    if (!context)
        return {};
    // A failed fetch counts as an empty list, just like a missing context.
    auto repositories =
        context
            ->fetch<VLGitRepository>(Predicate::all(), {{QStringLiteral("lastOpenedDate"), false}}, nullptr)
            .value_or(QList<std::shared_ptr<VLGitRepository>>());
    // A repository never opened has no date and comes after every opened one.
    std::stable_partition(repositories.begin(), repositories.end(),
                          [](const auto& repository) { return repository->lastOpenedDate().isValid(); });
    // The cut comes after the partition, so with seven stored and three opened, the result is
    // those three and then two never opened.
    return repositories.mid(0, QuickOpenLimit);
}

void VLRootTouchBarController::update()
{
    const qsizetype count = m_quickOpenRepositories.size();
    m_quickOpenRepositories = localRepositories();
    // Going from five stored repositories to six keeps the count at five, so only the menu is
    // refilled. From two to three the bar is invalidated, and making the popover item again
    // fetches and fills anew.
    if (count != m_quickOpenRepositories.size()) {
        invalidateTouchBar();
        return;
    }
    fillQuickOpenMenu();
}

void VLRootTouchBarController::fillQuickOpenMenu()
{
    m_quickOpenMenu->clear();
    for (const auto& repository : m_quickOpenRepositories) {
        QAction* item = m_quickOpenMenu->addAction(KDMenuItemTitle(
            VLSingleLineText::fromText(VLGitViewHelpers::displayTitleForRepository(*repository))));
        // The action holds the repository weakly, so the menu doesn't extend its life. The list
        // may still hold one that has since been deleted, hence the `isDeleted` check at the
        // click.
        connect(item, &QAction::triggered, this, [weak = std::weak_ptr<VLGitRepository>(repository)] {
            const auto repository = weak.lock();
            if (!repository || repository->isDeleted())
                return;
            VLMainWindowControllerManager::sharedManager().openRepository(repository,
                                                                          QApplication::activeWindow());
        });
    }
}

VLTouchBarItem* VLRootTouchBarController::makeItemForIdentifier(const QString& id)
{
    if (id == identifier("QuickOpenPopover")) {
        m_quickOpenRepositories = localRepositories();
        fillQuickOpenMenu();
        auto* item = new VLTouchBarItem(id, QString(),
                                        VLLazyStandardIconEngine::icon(QStyle::SP_FileDialogContentsView),
                                        QString(), nullptr);
        item->setCustomizationLabel(tr("Quick Open"));
        item->setValidated(false);
        // The item only borrows the menu, which outlives rebuilt items because the controller owns
        // it.
        item->setMenu(m_quickOpenMenu.get());
        return item;
    }
    // The window answers "cloneRepository:" for the clone area, the remote activity area
    // "showActivityWindow:".
    if (id == identifier("Clone")) {
        auto* item =
            new VLTouchBarItem(id, QString(), VLLazyStandardIconEngine::icon(QStyle::SP_DialogSaveButton),
                               QStringLiteral("cloneRepository:"), nullptr);
        item->setCustomizationLabel(tr("Clone"));
        return item;
    }
    if (id == identifier("Activity")) {
        auto* item =
            new VLTouchBarItem(id, tr("Activity"), QIcon(), QStringLiteral("showActivityWindow:"), nullptr);
        item->setCustomizationLabel(tr("Activity"));
        return item;
    }
    // Any other identifier, the other-items proxy included, gets no item here.
    return nullptr;
}
