#pragma once

#include "VLQuickOpenItem.h"

#include <QList>
#include <QString>
#include <memory>

class ManagedObjectContext;
class VLQuickOpenItemLoaderDelegate;

// A source of quick open's items for the typed pattern. Main thread only.
class VLQuickOpenItemLoader {
public:
    explicit VLQuickOpenItemLoader(std::shared_ptr<ManagedObjectContext> context)
        : m_context(std::move(context))
    {
    }
    virtual ~VLQuickOpenItemLoader() = default;

    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const { return m_context; }
    virtual QList<VLQuickOpenItemPtr> items() = 0;
    const QString& searchPattern() const { return m_searchPattern; }
    virtual void setSearchPattern(const QString& pattern) { m_searchPattern = pattern; }
    VLQuickOpenItemLoaderDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLQuickOpenItemLoaderDelegate* delegate) { m_delegate = delegate; }

    virtual void reload() = 0;
    virtual void cancel() = 0;
    virtual bool isLoading() const = 0;
    // A search that takes time, started after a pause in typing.
    virtual void startSearchWithTerms(const QString& terms) = 0;

private:
    std::shared_ptr<ManagedObjectContext> m_context;
    QString m_searchPattern;
    VLQuickOpenItemLoaderDelegate* m_delegate = nullptr;
};
