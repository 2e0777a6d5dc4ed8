/*
 * Fills a window's tag menu from the repository the window shows at the moment the menu opens. The
 * aboutToShow signal leads to rebuildMenu(), which drops the old items, adds the creation item and
 * passes the sorted tags to VLMenuGroups, which calls back into addTagMenu(). Items either call
 * VLRefsRepositoryCommands directly or are dispatched by object name through
 * VLRepositoryViewController. They capture what they act on, so only the menu itself is kept
 * between two openings.
 */
#include "VLTagMenuController.h"

#include "KDMenu.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLMainWindowController.h"
#include "VLMenuGroups.h"
#include "VLMenuItem.h"
#include "VLMenuTitle.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryViewController.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

VLTagMenuController::VLTagMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    m_menu = windowController.addMenu(VLMainWindowController::MenuRank::Tag, tr("&Tag"));
    m_menu->setObjectName(QStringLiteral("tagMenu"));
    // Made each time it opens, the first time included: a start shows only its title.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        // The rebuild has to come first, because the fitting works on the items that are in the
        // menu by then.
        rebuildMenu();
        VLMenuTitle::fitItemTitlesOfMenu(*m_menu);
    });
}

void VLTagMenuController::installInMainWindows()
{
    // The new controller is not stored here: its constructor makes the window controller its
    // QObject parent, which deletes it.
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLTagMenuController(controller); });
}

QMenu* VLTagMenuController::menu() const
{
    return m_menu;
}

void VLTagMenuController::rebuildMenu()
{
    // clear() leaves the submenus of the tags, which the menu owns; they leave it at once, so that
    // nothing finds a stale one before it is deleted.
    for (QMenu* tagMenu : m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        // Only direct children need this: a tag menu inside a group is a child of that group's
        // menu and goes with it. deleteLater() waits for the event loop, so a submenu with code
        // still on the stack is not destroyed under it.
        tagMenu->setParent(nullptr);
        tagMenu->deleteLater();
    }
    m_menu->clear();
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    QAction* create = m_menu->addAction(tr("Create New Tag…"));
    create->setObjectName(QStringLiteral("createNewTag:"));
    // A repository whose folder went keeps its refs' records, but no tag can be made there.
    create->setEnabled(repository && repository->isValid() && !repository->allRefs().isEmpty());
    // The item acts on the repository of this rebuild, even if the window's repository changes
    // meanwhile. The captured pointer keeps it alive until the action is deleted.
    connect(create, &QAction::triggered, this,
            [repository] { VLRefsRepositoryCommands::forRepository(repository).createNewTagFromRevision(); });
    // Nor are its tags listed: their records are those last read, on which nothing can act.
    if (!repository || !repository->isValid())
        return;
    const auto tags = repository->allTagsSortedByName();
    // Without tags the creation item stays the last entry, with no separator under it.
    if (!tags.isEmpty())
        m_menu->addSeparator();
    // The %1 in the title is passed on unfilled. The result can be null, hence the check before it
    // is named.
    QMenu* more = VLMenuGroups::addEntries(
        *m_menu, tags.size(), tr("More Tags (%1)"),
        [&](qsizetype index) { return tags.at(index)->refName(); },
        [&](QMenu& list, qsizetype index) { addTagMenu(&list, repository, tags.at(index)); });
    if (more)
        more->setObjectName(QStringLiteral("moreTags"));
}

// rebuildMenu() calls this only once it has found the repository non-null and valid, so the
// pointer is dereferenced here without a check.
void VLTagMenuController::addTagMenu(QMenu* menu, const std::shared_ptr<VLGitRepository>& repository,
                                     const std::shared_ptr<VLGitTag>& tag)
{
    const QString title = KDMenuItemTitle(tag->refName());
    QMenu* tagMenu = menu->addMenu(title);
    // The object name holds the plain ref name, while the visible texts use the title made by
    // KDMenuItemTitle().
    tagMenu->setObjectName(QStringLiteral("tag:") + tag->refName());
    // Returns the action so that the caller can chain setEnabled(); an item whose caller does not
    // do so stays enabled, like the delete item.
    const auto addItem = [&](const QString& itemTitle, const char* name, std::function<void()> perform) {
        QAction* item = tagMenu->addAction(itemTitle);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, std::move(perform));
        return item;
    };
    // Read once, so that checking out and branching use the same revision, the one the tag had
    // when the menu was opened.
    const QString revision = repository->revisionForTag(*tag);
    VLGitCheckoutActionValidator checkout(repository);
    checkout.revision = revision;
    addItem(tr("Check Out “%1”…").arg(title), "checkoutRevision:", [repository, revision] {
        VLRefsRepositoryCommands::forRepository(repository)
            .showCheckoutRevisionDialogueWithRevision(revision);
    })->setEnabled(checkout.validateBefore(nullptr));
    tagMenu->addSeparator();
    // Publishing, pushing, exporting and comparing belong to later areas, which installed them in
    // the window; the sidebar's tag menu sends them with the same records.
    const auto addRepositoryCommand = [&](const QString& itemTitle, const char* name, const QVariant& data) {
        // The name and data must be set before the two uses below: the enabled state is looked up
        // by object name, and the command receives the item itself when triggered.
        QAction* item = tagMenu->addAction(itemTitle);
        item->setObjectName(QString::fromLatin1(name));
        item->setData(data);
        item->setEnabled(
            VLRepositoryViewController::isRepositoryCommandEnabled(item->objectName(), *repository));
        connect(item, &QAction::triggered, this, [item, repository] {
            VLRepositoryViewController::performRepositoryCommand(item->objectName(), repository, item);
        });
    };
    // The pointer is stored as its ManagedObject base because QVariant keeps the exact type:
    // whoever reads it has to ask for that same pointer type.
    addRepositoryCommand(tr("Publish “%1”…").arg(title),
                         "publishTag:", QVariant::fromValue(std::shared_ptr<ManagedObject>(tag)));
    // The full ref name keeps the tag distinct from a branch with the same short name.
    addRepositoryCommand(tr("Push “%1” To…").arg(title),
                         "pushRevision:", VLMenuItem::Payload{tag->fullRefName(), {}, {}}.value());
    tagMenu->addSeparator();
    VLGitCreateBranchActionValidator createBranch(repository);
    createBranch.startingRevision = revision;
    addItem(tr("Create New Branch from “%1”…").arg(title), "createNewBranchFromRevision:",
            [repository, revision] {
                VLRefsRepositoryCommands::forRepository(repository).createNewBranch(revision);
            })
        ->setEnabled(createBranch.validateBefore(nullptr));
    addItem(tr("Delete “%1”…").arg(title), "deleteTag:", [repository, tag] {
        VLRefsRepositoryCommands::forRepository(repository).deleteTags({tag});
    });
    tagMenu->addSeparator();
    addRepositoryCommand(tr("Export Files from “%1”…").arg(title), "exportRevision:", tag->fullRefName());
    addRepositoryCommand(tr("Compare “%1” With Revision…").arg(title),
                         "compareRevisions:", tag->fullRefName());
    addItem(tr("Show GPG Signature"), "verifyTag:", [repository, tag] {
        VLRefsRepositoryCommands::forRepository(repository).verifyTag(tag);
    })->setEnabled(tag->hasSignature());
    tagMenu->addSeparator();
    // Captures just the string, so the clipboard gets the plain tag name and not the menu title.
    addItem(tr("Copy Tag Name to Clipboard"),
            "copyTagName:", [name = tag->refName()] { QApplication::clipboard()->setText(name); });
}
