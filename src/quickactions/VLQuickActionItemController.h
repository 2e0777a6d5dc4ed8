#pragma once

#include "VLBackgroundSession.h"
#include "VLQuickActionItem.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionObjectItemLoader.h"
#include "VLQuickActionObjectItemLoaderDelegate.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class VLGitRepository;
class VLQuickActionConfiguration;
class VLQuickActionItemControllerDelegate;

// The palette's rows for its state: the rows of the loaders for the typed text, merged loader by
// loader as they arrive, or the actions of the active item; a loader's interim rows stand where its
// final rows will. While loads run the palette hears of
// new rows at most every half second, and always once the last load delivered; a row that says
// nothing was found stands in for none. A reload drops what earlier loads deliver later.
// Main thread only.
class VLQuickActionItemController : public VLQuickActionObjectItemLoaderDelegate {
public:
    using Items = QList<VLQuickActionItemPtr>;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit VLQuickActionItemController(std::shared_ptr<VLQuickActionConfiguration> configuration);
    ~VLQuickActionItemController() override;

    const std::shared_ptr<VLQuickActionConfiguration>& configuration() const { return m_configuration; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    const QString& searchString() const { return m_searchString; }
    void setSearchString(const QString& searchString) { m_searchString = searchString; }
    const VLQuickActionObjectItemPtr& item() const { return m_item; }
    void setItem(const VLQuickActionObjectItemPtr& item) { m_item = item; }
    bool loadsActions() const { return m_loadsActions; }
    void setLoadsActions(bool loadsActions) { m_loadsActions = loadsActions; }
    VLQuickActionItemControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLQuickActionItemControllerDelegate* delegate) { m_delegate = delegate; }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    const Items& items() const { return m_items; }
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }

    // A fresh load; the expensive loaders only when asked.
    void reload(bool includesExpensiveLoaders = false);
    // Runs the expensive loaders and appends their rows.
    void reloadExpensiveLoadersOnly();
    void cancel();
    // The object row as the loader of its kind lists it now, or null when its record is gone.
    VLQuickActionObjectItemPtr listedItemForItem(const VLQuickActionObjectItemPtr& item) const;
    void reset()
    {
        m_items.clear();
        m_interimItems.clear();
    }
    // Runs the event loop until no load is active.
    void waitUntilLoaded();

    bool quickActionObjectHasSubcontent(const std::shared_ptr<VLQuickActionObject>& object) override;

private:
    QList<VLQuickActionObjectItemLoaderPtr> loaders() const;
    void loadActions();
    void runLoaders(const QList<VLQuickActionObjectItemLoaderPtr>& loaders);
    void setDefaultActionTitles(const Items& items) const;
    void loaderDidShowInterimItems(const Items& items, const std::shared_ptr<VLBackgroundTask>& task);
    void loaderDidDeliver(const Items& items, const std::shared_ptr<VLBackgroundTask>& task);
    // Puts the rows in place of the interim rows of the task's loader, or after the others.
    void replaceInterimItems(const Items& items, const std::shared_ptr<VLBackgroundTask>& task);
    void dropTheEmptyRow();
    void sendDidUpdate();

    std::shared_ptr<VLQuickActionConfiguration> m_configuration;
    std::shared_ptr<VLGitRepository> m_repository;
    QString m_searchString;
    VLQuickActionObjectItemPtr m_item;
    bool m_loadsActions = false;
    VLQuickActionItemControllerDelegate* m_delegate = nullptr;
    Items m_items;
    // Where each loader's interim rows stand in the rows.
    struct InterimItems {
        std::shared_ptr<VLBackgroundTask> task;
        qsizetype offset;
        qsizetype count;
    };
    QList<InterimItems> m_interimItems;
    VLBackgroundSession m_backgroundSession;
    std::optional<qint64> m_lastUpdateCall;
    Clock m_clock;
    // Guards the loaders' handlers: they never reach a controller that is gone.
    std::shared_ptr<VLQuickActionItemController*> m_self;
};
