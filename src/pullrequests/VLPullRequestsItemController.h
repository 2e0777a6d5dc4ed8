#pragma once

#include "KDListManagerDelegate.h"

#include <QList>
#include <QString>
#include <memory>

class KDListManager;
class VLPullRequestsItem;
class VLPullRequestsItemControllerDelegate;
class VLServicePullRequest;
class VLServiceRepository;

// The rows of the pull-request list: the open pull requests of one service repository that pass
// the search, newest first, or one placeholder row when none does. Rows are diffed by identifier,
// so a reload that changes nothing inserts, deletes and moves no row. Main thread only.
//
// reload fetches the pull requests from the main context again; a search change only filters
// what the last fetch gave, with each record's searchable texts folded once per fetch.
class VLPullRequestsItemController : private KDListManagerDelegate {
public:
    explicit VLPullRequestsItemController(VLPullRequestsItemControllerDelegate* delegate = nullptr);
    ~VLPullRequestsItemController() override;

    const std::shared_ptr<VLServiceRepository>& serviceRepository() const { return m_serviceRepository; }
    void setServiceRepository(const std::shared_ptr<VLServiceRepository>& serviceRepository);
    const QList<std::shared_ptr<VLPullRequestsItem>>& items() const { return m_items; }

    // Only the first pattern that is not empty, in this order, filters: the title or the body
    // contains the text, the author's user name or the head branch's name contains it, or the
    // number equals its leading integer (0 without one). Case and accents are ignored.
    QString textSearchPattern() const { return m_textSearchPattern; }
    void setTextSearchPattern(const QString& pattern) { m_textSearchPattern = pattern; }
    QString authorSearchPattern() const { return m_authorSearchPattern; }
    void setAuthorSearchPattern(const QString& pattern) { m_authorSearchPattern = pattern; }
    QString branchSearchPattern() const { return m_branchSearchPattern; }
    void setBranchSearchPattern(const QString& pattern) { m_branchSearchPattern = pattern; }
    QString numberSearchPattern() const { return m_numberSearchPattern; }
    void setNumberSearchPattern(const QString& pattern) { m_numberSearchPattern = pattern; }

    // Fetches the open pull requests again and rebuilds the rows.
    void reload();
    // Rebuilds the rows from the last fetch (after a search change).
    void reloadFiltering();
    // The pull requests of the rows at those indexes; none while the placeholder shows.
    QList<std::shared_ptr<VLServicePullRequest>> pullRequestsAtIndexes(const QList<qsizetype>& indexes) const;

    // Lower case without accents: what the search compares.
    static QString foldedString(const QString& text);

private:
    struct Record;

    void fetch();
    QList<std::shared_ptr<VLPullRequestsItem>> makeItems() const;
    void applyItems(QList<std::shared_ptr<VLPullRequestsItem>> newItems);
    void listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override;
    void listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override;
    void listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex, const List& list) override;
    void takeList(const List& list);

    VLPullRequestsItemControllerDelegate* m_delegate;
    std::shared_ptr<VLServiceRepository> m_serviceRepository;
    QList<std::shared_ptr<VLPullRequestsItem>> m_items;
    QList<Record> m_records;
    QString m_textSearchPattern;
    QString m_authorSearchPattern;
    QString m_branchSearchPattern;
    QString m_numberSearchPattern;
    std::unique_ptr<KDListManager> m_listManager;
};
