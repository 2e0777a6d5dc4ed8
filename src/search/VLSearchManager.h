#pragma once

#include "VLSearchScope.h"
#include "VLSearchToken.h"

#include <QHash>
#include <QList>

// Posted with the manager as sender after a scope's tokens changed; user info "scopeIdentifier",
// the scope's identity.
inline constexpr char VLSearchManagerDidUpdateSearchTokensNotification[] =
    "VLSearchManagerDidUpdateSearchTokensNotification";
inline constexpr char VLSearchManagerScopeIdentifierKey[] = "scopeIdentifier";

// Several changes of one scope's tokens, announced once: adds first, then removals, then updates
// (so a token both added and removed ends absent, and an update reaches a token added with it).
struct VLSearchTransaction {
    QList<VLSearchToken> add;
    QList<VLSearchToken> remove;
    QList<VLSearchToken> update;
};

// The searches of every scope for the run, so that a view finds its search again when it comes back
// on screen; a scope's tokens go with its configuration. Updates and removals reach the first stored
// token with the given identifier; adding never checks for repeats. The announcement is the last
// step of every change, so an observer reading the store again sees it final. Main thread only.
class VLSearchManager {
public:
    static VLSearchManager& sharedManager();

    bool hasSearchTokensEntry(const VLSearchScope& scope) const;
    // Empty for a scope without an entry.
    QList<VLSearchToken> searchTokensForSearchScope(const VLSearchScope& scope) const;
    void addSearchToken(const VLSearchToken& token, const VLSearchScope& scope, bool postNotification = true);
    // A token whose identifier is not stored changes nothing and posts nothing.
    void updateSearchToken(const VLSearchToken& token, const VLSearchScope& scope,
                           bool postNotification = true);
    void removeSearchToken(const VLSearchToken& token, const VLSearchScope& scope,
                           bool postNotification = true);
    // Posts only when the scope had an entry.
    void removeAllSearchTokensForSearchScope(const VLSearchScope& scope);
    // Posts once, whatever the transaction held.
    void performTransaction(const VLSearchTransaction& transaction, const VLSearchScope& scope);
    // The scope is gone: its tokens go without an announcement.
    void forgetSearchScope(const VLSearchScope& scope);

private:
    bool add(const VLSearchToken& token, const QString& scope);
    bool update(const VLSearchToken& token, const QString& scope);
    bool remove(const VLSearchToken& token, const QString& scope);
    void didUpdate(const QString& scopeIdentifier);

    QHash<QString, QList<VLSearchToken>> m_tokensByScope;
};
