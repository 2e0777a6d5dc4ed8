#include "VLTagMenuController.h"

#include "KDMenu.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLMainWindowController.h"
#include "VLRefsRepositoryCommands.h"

#include <QAction>
#include <QMenu>

VLTagMenuController::VLTagMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    m_menu = windowController.addMenu(VLMainWindowController::MenuRank::Tag, tr("&Tag"));
    m_menu->setObjectName(QStringLiteral("tagMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
    rebuildMenu();
}

void VLTagMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLTagMenuController(controller); });
}

QMenu* VLTagMenuController::menu() const
{
    return m_menu;
}

void VLTagMenuController::rebuildMenu()
{
    // clear() leaves the submenus of the tags, which the menu owns.
    for (QMenu* tagMenu : m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        tagMenu->deleteLater();
    m_menu->clear();
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    QAction* create = m_menu->addAction(tr("Create New Tag…"));
    create->setObjectName(QStringLiteral("createNewTag:"));
    create->setEnabled(repository && !repository->allRefs().isEmpty());
    connect(create, &QAction::triggered, this,
            [repository] { VLRefsRepositoryCommands::forRepository(repository).createNewTagFromRevision(); });
    if (!repository)
        return;
    const auto tags = repository->allTagsSortedByName();
    if (!tags.isEmpty())
        m_menu->addSeparator();
    for (const auto& tag : tags.mid(0, MaximumNumberOfListedTags))
        addTagMenu(m_menu, repository, tag);
    if (tags.size() <= MaximumNumberOfListedTags)
        return;
    // The rest in groups of the same size, each titled by its first and last name, so that every
    // tag can be reached and no menu grows past the screen.
    QMenu* more = m_menu->addMenu(tr("More Tags (%1)").arg(tags.size() - MaximumNumberOfListedTags));
    more->setObjectName(QStringLiteral("moreTags"));
    for (qsizetype first = MaximumNumberOfListedTags; first < tags.size();
         first += MaximumNumberOfListedTags) {
        const auto group = tags.mid(first, MaximumNumberOfListedTags);
        QMenu* groupMenu = more->addMenu(KDMenuItemTitle(
            QStringLiteral("%1 \u2013 %2").arg(group.first()->refName(), group.last()->refName())));
        for (const auto& tag : group)
            addTagMenu(groupMenu, repository, tag);
    }
}

void VLTagMenuController::addTagMenu(QMenu* menu, const std::shared_ptr<VLGitRepository>& repository,
                                     const std::shared_ptr<VLGitTag>& tag)
{
    QMenu* tagMenu = menu->addMenu(KDMenuItemTitle(tag->refName()));
    tagMenu->setObjectName(QStringLiteral("tag:") + tag->refName());
    QAction* verify = tagMenu->addAction(tr("Verify Signature"));
    verify->setObjectName(QStringLiteral("verifyTag:"));
    verify->setEnabled(tag->isAnnotatedTag());
    connect(verify, &QAction::triggered, this,
            [repository, tag] { VLRefsRepositoryCommands::forRepository(repository).verifyTag(tag); });
    QAction* remove = tagMenu->addAction(tr("Delete Tag “%1”…").arg(KDMenuItemTitle(tag->refName())));
    remove->setObjectName(QStringLiteral("deleteTag:"));
    connect(remove, &QAction::triggered, this,
            [repository, tag] { VLRefsRepositoryCommands::forRepository(repository).deleteTags({tag}); });
}
