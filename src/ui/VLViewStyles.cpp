/*
 * Keeps one lazily loaded table per type in a process-wide registry and reloads them together when
 * the application palette changes. The typed accessors all end in table(), which finds the table
 * by its type or else makes, loads and records it, then applies the load handler set for that
 * type. A reload resets the tables in recorded order, lets the reload handler put its values over
 * them and posts the notification last, so that observers read finished tables.
 */
#include "VLViewStyles.h"

#include "Assert.h"
#include "NotificationCenter.h"
#include "VLDialogueViewStyles.h"
#include "VLEmptyViewStyles.h"
#include "VLGeneralViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLSettingsViewStyles.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <unordered_map>
#include <vector>

namespace {

// Reloads the tables when the application palette changes (a new appearance or theme).
class PaletteWatcher : public QObject {
public:
    PaletteWatcher()
        : QObject(qApp)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object sees the events of other objects too, so only those
        // addressed to the application itself count.
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            VLViewStyles::reloadViewStyles();
        return QObject::eventFilter(watched, event);
    }
};

struct Registry {
    // Plain pointers to the objects that tables owns; an entry is made before its table has
    // finished loading.
    std::unordered_map<std::type_index, VLAbstractViewStyles*> byType;
    // In the order loading finished, so that a table is reloaded after the tables it reads.
    std::vector<std::unique_ptr<VLAbstractViewStyles>> tables;
    QPointer<PaletteWatcher> watcher; // owned by the application object
    std::function<void()> reloadHandler;
    std::unordered_map<std::type_index, std::function<void(VLAbstractViewStyles&)>> loadHandlers;
};

Registry& registry()
{
    static Registry shared;
    return shared;
}

} // namespace

VLGeneralViewStyles& VLViewStyles::general()
{
    return styles<VLGeneralViewStyles>();
}

VLRepositoryViewStyles& VLViewStyles::repository()
{
    return styles<VLRepositoryViewStyles>();
}

VLDialogueViewStyles& VLViewStyles::dialogue()
{
    return styles<VLDialogueViewStyles>();
}

VLEmptyViewStyles& VLViewStyles::emptyView()
{
    return styles<VLEmptyViewStyles>();
}

VLSettingsViewStyles& VLViewStyles::settings()
{
    return styles<VLSettingsViewStyles>();
}

bool VLViewStyles::isDarkAppearance()
{
    const QPalette palette = QApplication::palette();
    // Dark means that the window background is darker than its text: a lightness of 40 under text
    // of 220 gives true, equal values give false.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void VLViewStyles::reloadViewStyles()
{
    VL_ASSERT_MAIN_THREAD();
    for (const auto& table : registry().tables)
        table->resetViewStyles();
    if (registry().reloadHandler)
        registry().reloadHandler();
    NotificationCenter::defaultCenter().post(VLViewStylesDidChangeNotification);
}

void VLViewStyles::setReloadHandler(std::function<void()> handler)
{
    VL_ASSERT_MAIN_THREAD();
    registry().reloadHandler = std::move(handler);
}

void VLViewStyles::setLoadHandler(std::type_index type, std::function<void(VLAbstractViewStyles&)> handler)
{
    VL_ASSERT_MAIN_THREAD();
    Registry& shared = registry();
    // A table already loaded needs the handler now, because table() runs it only once, right after
    // the load.
    if (const auto loaded = shared.byType.find(type); loaded != shared.byType.end())
        handler(*loaded->second);
    shared.loadHandlers.insert_or_assign(type, std::move(handler));
}

VLAbstractViewStyles& VLViewStyles::table(std::type_index type, Factory factory)
{
    VL_ASSERT_MAIN_THREAD();
    Registry& shared = registry();
    // Without an application object there is nothing to watch, so a table read that early leaves
    // the watcher to a later call.
    if (!shared.watcher && qApp)
        shared.watcher = new PaletteWatcher;
    if (const auto it = shared.byType.find(type); it != shared.byType.end())
        return *it->second;
    std::unique_ptr<VLAbstractViewStyles> table = factory();
    VLAbstractViewStyles* result = table.get();
    // Entered before loading, so that a table whose load asks for its own type, directly or
    // through another table, finds this one instead of making a second.
    shared.byType.emplace(type, result);
    result->loadViewStyles();
    // Recorded only after loading: if A reads B in its load, B is pushed first, the order is B, A,
    // and a reload resets B before A.
    shared.tables.push_back(std::move(table));
    if (const auto handler = shared.loadHandlers.find(type); handler != shared.loadHandlers.end())
        handler->second(*result);
    return *result;
}
