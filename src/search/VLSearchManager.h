#pragma once

#include "VLSearchToken.h"

#include <QHash>
#include <QList>

// Posted with the manager as sender after a scope's tokens changed; user info "scopeName".
inline constexpr char VLSearchManagerDidUpdateSearchTokensNotification[] =
    "VLSearchManagerDidUpdateSearchTokensNotification";
inline constexpr char VLSearchManagerScopeNameKey[] = "scopeName";

// The searches of every scope for the run, so that a view finds its search again when it comes back
// on screen. Main thread only.
class VLSearchManager {
public:
    static VLSearchManager& sharedManager();

    QList<VLSearchToken> searchTokensForScope(const QString& scopeName) const;
    // Updates the token with the same identifier, else adds it.
    void saveSearchToken(const QString& scopeName, const VLSearchToken& token);
    void removeAllSearchTokens(const QString& scopeName);

private:
    void didUpdate(const QString& scopeName);

    QHash<QString, QList<VLSearchToken>> m_tokensByScope;
};
