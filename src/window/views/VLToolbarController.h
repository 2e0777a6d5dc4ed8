#pragma once

#include "VLKeyEventObserving.h"
#include "VLStateManager.h"

#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <memory>

class QMenu;
class VLGitRepository;
class VLKeyEventObserver;
class VLSearchController;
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
    VLSearchController& searchController() { return *m_searchController; }

    static QStringList defaultItemIdentifiers();
    static QStringList allowedItemIdentifiers();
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
    // Validates the visible items now.
    void validateVisibleItems();

    void alternateKeyDown(QKeyEvent* event) override;
    void alternateKeyUp(QKeyEvent* event) override;

private:
    void updateState();
    VLToolbarItem* makeItem(const QString& identifier, const QString& label, const QString& toolTip,
                            const QString& icon, const QString& action);
    void makeCatalogue();

    QPointer<VLToolbar> m_toolbar;
    std::weak_ptr<VLGitRepository> m_repository;
    bool m_toolbarEnabled = false;
    bool m_showsAlternateToolbarActions = false;
    bool m_toolbarDisplayModeIconOnly = true;
    bool m_gitFlowEnabled = false;
    VLStateManager m_state;
    std::shared_ptr<VLKeyEventObserving> m_keyEventObservingHandle;
    std::unique_ptr<VLKeyEventObserver> m_keyEventObserver;
    std::unique_ptr<VLSearchController> m_searchController;
    QHash<QString, VLToolbarItem*> m_items;
    QHash<QString, VLToolbarItemGroup*> m_groups;
    QPointer<QLineEdit> m_searchField;
    std::unique_ptr<QMenu> m_gitFlowMenu;
};
