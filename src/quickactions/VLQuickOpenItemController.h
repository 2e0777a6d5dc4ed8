#pragma once

#include "KDListManager.h"
#include "KDListManagerDelegate.h"
#include "VLQuickOpenItem.h"
#include "VLQuickOpenItemLoaderDelegate.h"

#include <QList>
#include <QString>
#include <memory>

class ManagedObjectContext;
class VLQuickOpenItemControllerDelegate;
class VLQuickOpenItemLoader;

// Quick open's list: the items of its loaders for the typed pattern, loader by loader, changed in
// steps (deletions, moves, insertions) that keep the items the user still sees the same objects.
// Main thread only.
class VLQuickOpenItemController : public KDListManagerDelegate, public VLQuickOpenItemLoaderDelegate {
public:
    explicit VLQuickOpenItemController(std::shared_ptr<ManagedObjectContext> context);
    ~VLQuickOpenItemController() override;

    const std::shared_ptr<ManagedObjectContext>& context() const { return m_context; }
    VLQuickOpenItemControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLQuickOpenItemControllerDelegate* delegate) { m_delegate = delegate; }
    const QList<VLQuickOpenItemPtr>& items() const;
    bool isLoading() const { return m_loading; }
    const QString& searchPattern() const { return m_searchPattern; }
    // Filters the list at once.
    void setSearchPattern(const QString& pattern);

    void reload();
    void cancel();
    void startSearch();
    void update();

    void quickOpenItemLoaderDidLoadItems(VLQuickOpenItemLoader& loader) override;
    void listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override;
    void listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override;
    void listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex, const List& list) override;

private:
    const QList<std::shared_ptr<VLQuickOpenItemLoader>>& itemLoaders();
    void updateLoadingState();
    void setItemsFromList(const List& list);

    std::shared_ptr<ManagedObjectContext> m_context;
    VLQuickOpenItemControllerDelegate* m_delegate = nullptr;
    // The items as the list manager takes them, shared with the list they were set from, and as
    // `items` gives them, converted when first asked after a change: a keystroke's steps would
    // otherwise convert the whole list at each step.
    List m_list;
    mutable QList<VLQuickOpenItemPtr> m_items;
    mutable bool m_itemsAreCurrent = true;
    bool m_loading = false;
    QString m_searchPattern;
    KDListManager m_listManager{this};
    QList<std::shared_ptr<VLQuickOpenItemLoader>> m_itemLoaders;
    // Guards what a loader's report queues: it never reaches a controller that is gone.
    std::shared_ptr<VLQuickOpenItemController*> m_self = std::make_shared<VLQuickOpenItemController*>(this);
};
