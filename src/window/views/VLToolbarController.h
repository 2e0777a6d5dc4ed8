#pragma once

#include "NotificationCenter.h"
#include "VLKeyEventObserving.h"
#include "VLStateManager.h"
#include "VLToolbarImageEngine.h"

#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

inline constexpr char VLToolbarParentRepositoryItemIdentifier[] = "VLToolbarItemIdentifierParentRepository";
inline constexpr char VLToolbarCloneItemIdentifier[] = "VLToolbarItemIdentifierClone";
// Whether clone activities were stored when last counted: a new toolbar starts with the clone
// item as it was, so that its first frame does not wait for the count.
inline constexpr char VLUserDefaultsToolbarShowsCloneItem[] = "VLToolbarShowsCloneItem";

class ManagedObjectContext;
class QMenu;
class VLGitRepository;
class VLMenuGenerator;
class VLKeyEventObserver;
class VLToolbar;
class VLToolbarItem;
class VLToolbarItemGroup;

// Keeps one main window's toolbar: its catalogue of items (each made once), the default set, and the
// modes the window's state sets: validation while enabled (the window is key or main), the
// alternate commands while Option (Alt) is held, icon-only tool tips. Main thread only.
class VLToolbarController : public QObject, public VLKeyEventObserving {
    Q_OBJECT
public:
    VLToolbarController();
    ~VLToolbarController() override;

    VLToolbar* toolbar() const;
    void setToolbar(VLToolbar* toolbar);
    const std::shared_ptr<VLGitRepository> repository() const { return m_repository.lock(); }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    // The search field of the toolbar; the search area drives it.
    QLineEdit* searchField() const { return m_searchField; }

    // The saved configuration (under the toolbar's identifier) of the items still offered, else the
    // default set; the situation's items (parent repository, clone) come on top.
    QStringList itemIdentifiers() const;
    // Saves the configuration and shows it; the default set is saved as none.
    void setItemIdentifiers(const QStringList& identifiers);
    // The dialogue that shows, hides and orders the items, from the toolbar's context menu.
    void customizeToolbar();
    QString paletteLabelForItemIdentifier(const QString& identifier) const;
    // The parent item stands first while the repository has a parent repository.
    void updateParentRepositoryItemVisibility();
    // The clone item stands before a trailing search field (else last) while clones are stored:
    // counted in the store away from the main thread, it comes or goes once counted.
    void updateCloneToolbarItemVisibility();
    // The dashboard's item of the view the window shows reads as chosen.
    void setServicesSelectedState(bool selected);
    void setBookmarksSelectedState(bool selected);

    static QStringList defaultItemIdentifiers();
    static QStringList allowedItemIdentifiers();
    // What customisation offers: the allowed items and the sidebar separator.
    static QStringList offeredItemIdentifiers();
    // The catalogue object of the identifier (an item, a group or the search field); the same one each
    // time, null for an identifier not in the catalogue.
    QObject* itemForItemIdentifier(const QString& identifier);
    VLToolbarItem* toolbarItem(const QString& identifier) const { return m_items.value(identifier); }

    bool isToolbarEnabled() const { return m_toolbarEnabled; }
    bool showsAlternateToolbarActions() const { return m_showsAlternateToolbarActions; }
    bool isGitFlowEnabled() const { return m_gitFlowEnabled; }
    void enableToolbar();
    void disableToolbar();
    void update();
    void updateIfNeeded();
    bool needsUpdate();
    // Makes the git-flow menu's items for the repository; installed by the git-flow area. Without
    // it the menu stays empty.
    using GitFlowMenuGeneratorFactory =
        std::function<std::unique_ptr<VLMenuGenerator>(const std::shared_ptr<VLGitRepository>& repository)>;
    static void setGitFlowMenuGeneratorFactory(GitFlowMenuGeneratorFactory factory);
    // Fills the git-flow item's menu from a fresh generator, each item enabled as the responder
    // chain validates it; it runs each time the menu opens.
    void updateGitFlowMenu();
    QMenu* gitFlowMenu() const { return m_gitFlowMenu.get(); }
    // Validates the visible items now.
    void validateVisibleItems();

    void alternateKeyDown(QKeyEvent* event) override;
    void alternateKeyUp(QKeyEvent* event) override;

private:
    void updateState();
    void rebuildToolbar();
    void showToolbarMenu(const QPoint& position);
    VLToolbarItem* makeItem(const QString& identifier, const QString& label, const QString& toolTip,
                            VLToolbarImageEngine::Image image, const QString& action);
    void makeCatalogue();
    void setItemSelectedState(const QString& identifier, bool selected);

    QPointer<VLToolbar> m_toolbar;
    std::weak_ptr<VLGitRepository> m_repository;
    bool m_toolbarEnabled = false;
    // A window shown without being activated (restored behind another, or with no window manager
    // to activate it) validates as an active one until its first activation: its items would
    // otherwise keep the enabled state they were made with.
    bool m_wasEverEnabled = false;
    bool m_showsAlternateToolbarActions = false;
    bool m_toolbarDisplayModeIconOnly = true;
    bool m_gitFlowEnabled = false;
    bool m_showsParentRepositoryItem = false;
    bool m_showsCloneItem = false;
    // Counts the stored clones on a queue of its own, so that a reload holding the store's
    // connection (a window opening over many refs) delays no paint.
    std::shared_ptr<ManagedObjectContext> m_cloneCountContext;
    VLStateManager m_state;
    std::shared_ptr<VLKeyEventObserving> m_keyEventObservingHandle;
    std::unique_ptr<VLKeyEventObserver> m_keyEventObserver;
    QHash<QString, VLToolbarItem*> m_items;
    QHash<QString, VLToolbarItemGroup*> m_groups;
    QPointer<QLineEdit> m_searchField;
    std::unique_ptr<QMenu> m_gitFlowMenu;
    std::unique_ptr<VLMenuGenerator> m_gitFlowMenuGenerator;
    ObserverToken m_cloneActivitiesObserver;
    ObserverToken m_configurationObserver;
};
