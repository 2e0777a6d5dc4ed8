/*
 * Turns the themes folder's files into palette rows. A reload stores its handler, queues a load
 * and returns; the finished load filters the themes by the typed text, replaces the kept rows and
 * calls the handler stored by then. Without a folder URL or a theme object the answer is empty and
 * comes before the reload returns.
 */
#include "VLQuickActionThemeObjectItemLoader.h"

#include "ThemeQueue.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

VLQuickActionThemeObjectItemLoader::VLQuickActionThemeObjectItemLoader()
    : VLQuickActionObjectItemLoader(VLQuickActionObjectType::Theme)
{
}

void VLQuickActionThemeObjectItemLoader::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    m_completionHandler = std::move(completionHandler);
    const auto object = VLQuickActionObjectManager::sharedManager().objectWithName(
        QString::fromLatin1(VLQuickActionObjectNameTheme));
    if (m_themesFolderURL.isEmpty() || !object) {
        if (m_completionHandler)
            m_completionHandler({}, nullptr);
        return;
    }
    ThemeQueue::enqueueLoadThemesOperation(
        m_themesFolderURL,
        [weak = weak_from_this(), object](const QList<VLThemePtr>& themes, const QList<QUrl>&) {
            // The queued load holds the loader weakly, so a loader released meanwhile is not kept
            // alive and its rows are dropped.
            const auto base = weak.lock();
            if (!base)
                return;
            auto& loader = static_cast<VLQuickActionThemeObjectItemLoader&>(*base);
            // Read on delivery, not when the load was queued: text typed in between decides which
            // rows match.
            const QString& typed = loader.searchString();
            Items rows;
            for (const VLThemePtr& theme : themes) {
                if (!typed.isEmpty() && !VLQuickActionSearchRule::textMatches(theme->name(), typed))
                    continue;
                auto item = loader.makeObjectItem(object, theme->name());
                item->setRepresentedObject(theme);
                rows.append(item);
            }
            loader.m_themeItems = rows;
            if (loader.m_completionHandler)
                loader.m_completionHandler(rows, nullptr);
        });
}
