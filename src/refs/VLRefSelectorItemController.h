#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class VLGitRef;
class VLGitRepository;

// The rows of the ref selector for what the user typed: the HEAD row and a separator when asked
// for (kept only while the typed text is part of "HEAD"), then the local branches in relevance
// order, then the tags by name when asked for, each kept when its name fuzzily matches; among the
// branches and among the tags, those whose name holds the typed text whole come first. It reads
// the records in memory and runs no git. Main thread only.
class VLRefSelectorItemController {
public:
    struct Item {
        enum class Kind { Ref, Separator };
        Kind kind = Kind::Ref;
        // "HEAD" for the HEAD row, which has no ref.
        QString refName;
        std::shared_ptr<VLGitRef> ref;

        bool isSelectable() const { return kind == Kind::Ref; }
        bool isHEAD() const { return kind == Kind::Ref && !ref; }
    };

    void setRepository(std::shared_ptr<VLGitRepository> repository);
    void setSearchPattern(const QString& searchPattern) { m_searchPattern = searchPattern; }
    void setLoadsHEADRevision(bool loads) { m_loadsHEADRevision = loads; }
    void setLoadsBranches(bool loads) { m_loadsBranches = loads; }
    void setLoadsTags(bool loads) { m_loadsTags = loads; }
    // Branch names never offered; tags are not checked against them.
    void setDisallowedRefNames(const QStringList& names) { m_disallowedRefNames = names; }
    // Told after every rebuild.
    void setDidFinishLoadingHandler(std::function<void()> handler) { m_didFinishLoading = std::move(handler); }

    const QList<Item>& items() const { return m_items; }
    // The refs are read and ordered on the first reload after a change of repository or
    // invalidateRefs; a reload for new typed text only filters them again.
    void reload();
    void invalidateRefs() { m_hasOrderedRefs = false; }
    // No search and no rows.
    void reset();

private:
    bool isKept(const QString& refName) const;

    std::shared_ptr<VLGitRepository> m_repository;
    QString m_searchPattern;
    bool m_loadsHEADRevision = false;
    bool m_loadsBranches = true;
    bool m_loadsTags = false;
    QStringList m_disallowedRefNames;
    std::function<void()> m_didFinishLoading;
    QList<Item> m_items;
    // The offered branches and tags in display order, unfiltered.
    QList<Item> m_orderedBranches;
    QList<Item> m_orderedTags;
    bool m_hasOrderedRefs = false;
};
