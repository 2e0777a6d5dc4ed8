#pragma once

#include "Error.h"
#include "VLQuickActionItem.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionObjectType.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class VLGitRepository;
class VLQuickActionObject;
class VLQuickActionObjectItemLoaderDelegate;

// Produces the palette's rows of one kind for the repository, the typed text and the scope item.
// Each cycle: cancel, the inputs set, update, reload; the handler gets the rows once, on the main
// thread, before the reload returns or later. Main thread only.
class VLQuickActionObjectItemLoader : public std::enable_shared_from_this<VLQuickActionObjectItemLoader> {
public:
    using Items = QList<VLQuickActionItemPtr>;
    using CompletionHandler = std::function<void(const Items& items, const ErrorPtr& error)>;

    explicit VLQuickActionObjectItemLoader(VLQuickActionObjectType objectType);
    virtual ~VLQuickActionObjectItemLoader();

    VLQuickActionObjectType objectType() const { return m_objectType; }
    // A copy of the rows of the current cycle.
    virtual Items items() const = 0;
    const QString& searchString() const { return m_searchString; }
    void setSearchString(const QString& searchString) { m_searchString = searchString; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    // The item the palette is scoped to, null at its first level.
    const VLQuickActionObjectItemPtr& item() const { return m_item; }
    void setItem(const VLQuickActionObjectItemPtr& item) { m_item = item; }
    VLQuickActionObjectItemLoaderDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLQuickActionObjectItemLoaderDelegate* delegate) { m_delegate = delegate; }

    virtual void update() = 0;
    virtual void reloadWithCompletionHandler(CompletionHandler completionHandler) = 0;
    // Drops the rows and stops any load.
    virtual void cancel() = 0;
    // Expensive loaders are left out of the reload after each keystroke and asked after a pause.
    virtual bool hasExpensiveSearch() const { return false; }
    // The object row as this loader would list it now, its record read again; null when the record
    // is gone from the repository. Rows of loaders that list no repository records stay as they are.
    virtual VLQuickActionObjectItemPtr listedItemForItem(const VLQuickActionObjectItemPtr& item) const
    {
        return item;
    }
    // Where a loader whose rows come late shows the first of them meanwhile, on the main thread:
    // each call replaces the rows it showed before, and the completion handler's rows replace them.
    using InterimItemsHandler = std::function<void(const Items& items)>;
    void setInterimItemsHandler(InterimItemsHandler handler) { m_interimItemsHandler = std::move(handler); }

protected:
    const InterimItemsHandler& interimItemsHandler() const { return m_interimItemsHandler; }
    // A new row of the object registered under the name, with its sub-content flag from the delegate.
    VLQuickActionObjectItemPtr makeObjectItem(const std::shared_ptr<VLQuickActionObject>& object,
                                              const QString& title) const;

private:
    VLQuickActionObjectType m_objectType;
    QString m_searchString;
    std::shared_ptr<VLGitRepository> m_repository;
    VLQuickActionObjectItemPtr m_item;
    VLQuickActionObjectItemLoaderDelegate* m_delegate = nullptr;
    InterimItemsHandler m_interimItemsHandler;
};

using VLQuickActionObjectItemLoaderPtr = std::shared_ptr<VLQuickActionObjectItemLoader>;
