/*
 * Keeps a list of search tokens for each scope identifier and announces changes to it. The public
 * methods check the thread where they announce, let a private helper change the list, and post
 * only if the helper reports a change. A transaction uses the same helpers but posts once at the
 * end, and forgetting a scope posts nothing.
 */
#include "VLSearchManager.h"

#include "Assert.h"
#include "NotificationCenter.h"

VLSearchManager& VLSearchManager::sharedManager()
{
    static VLSearchManager manager;
    return manager;
}

// True also for a scope whose last token was removed singly, as the emptied list stays stored.
// This tells a search that was cleared from a scope that never had one.
bool VLSearchManager::hasSearchTokensEntry(const VLSearchScope& scope) const
{
    return m_tokensByScope.contains(scope.identifier());
}

QList<VLSearchToken> VLSearchManager::searchTokensForSearchScope(const VLSearchScope& scope) const
{
    // A lookup by value creates no entry, so asking does not change what the entry test answers.
    return m_tokensByScope.value(scope.identifier());
}

void VLSearchManager::addSearchToken(const VLSearchToken& token, const VLSearchScope& scope,
                                     bool postNotification)
{
    VL_ASSERT_MAIN_THREAD();
    // Adding always reports a change, so only the caller's flag can silence it.
    if (add(token, scope.identifier()) && postNotification)
        didUpdate(scope.identifier());
}

void VLSearchManager::updateSearchToken(const VLSearchToken& token, const VLSearchScope& scope,
                                        bool postNotification)
{
    VL_ASSERT_MAIN_THREAD();
    if (update(token, scope.identifier()) && postNotification)
        didUpdate(scope.identifier());
}

void VLSearchManager::removeSearchToken(const VLSearchToken& token, const VLSearchScope& scope,
                                        bool postNotification)
{
    VL_ASSERT_MAIN_THREAD();
    if (remove(token, scope.identifier()) && postNotification)
        didUpdate(scope.identifier());
}

void VLSearchManager::removeAllSearchTokensForSearchScope(const VLSearchScope& scope)
{
    VL_ASSERT_MAIN_THREAD();
    // An entry with an empty list counts as removed and is announced too.
    if (m_tokensByScope.remove(scope.identifier()))
        didUpdate(scope.identifier());
}

void VLSearchManager::performTransaction(const VLSearchTransaction& transaction, const VLSearchScope& scope)
{
    VL_ASSERT_MAIN_THREAD();
    // The helpers post nothing themselves, so observers never see a half-applied transaction.
    // Their results are ignored: a removal or update that finds no token does not stop the rest.
    for (const VLSearchToken& token : transaction.add)
        add(token, scope.identifier());
    for (const VLSearchToken& token : transaction.remove)
        remove(token, scope.identifier());
    for (const VLSearchToken& token : transaction.update)
        update(token, scope.identifier());
    didUpdate(scope.identifier());
}

void VLSearchManager::forgetSearchScope(const VLSearchScope& scope)
{
    m_tokensByScope.remove(scope.identifier());
}

bool VLSearchManager::add(const VLSearchToken& token, const QString& scope)
{
    // The index operator creates the scope's list on its first token.
    m_tokensByScope[scope].append(token);
    return true;
}

bool VLSearchManager::update(const VLSearchToken& token, const QString& scope)
{
    // Looked up with find, not the index operator, so that a miss leaves no empty entry behind.
    const auto entry = m_tokensByScope.find(scope);
    if (entry == m_tokensByScope.end())
        return false;
    for (VLSearchToken& stored : *entry) {
        if (stored.identifier == token.identifier) {
            // Replaced in place, so the token keeps its position in the search.
            stored = token;
            return true;
        }
    }
    return false;
}

bool VLSearchManager::remove(const VLSearchToken& token, const QString& scope)
{
    const auto entry = m_tokensByScope.find(scope);
    if (entry == m_tokensByScope.end())
        return false;
    for (qsizetype i = 0; i < entry->size(); ++i) {
        if (entry->at(i).identifier == token.identifier) {
            // Only the first match goes: with the identifiers a, b, a, removing a leaves b, a.
            // Returning at once means the loop never goes on with shifted indexes.
            entry->removeAt(i);
            return true;
        }
    }
    return false;
}

void VLSearchManager::didUpdate(const QString& scopeIdentifier)
{
    // The identifier travels along so that an observer can ignore changes to other scopes.
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(VLSearchManagerDidUpdateSearchTokensNotification), this,
        {{QString::fromLatin1(VLSearchManagerScopeIdentifierKey), scopeIdentifier}});
}
