#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

struct KDTreeNodeSortKeys;

// One node of a KDTreeManager's tree: an identifier fixed at creation, a title and child nodes.
// Subclasses carry the represented values and answer the keys their sort descriptors name.
class KDTreeNode {
public:
    using Pointer = std::shared_ptr<KDTreeNode>;

    explicit KDTreeNode(QString identifier, QString title = QString());
    virtual ~KDTreeNode() = default;
    KDTreeNode(const KDTreeNode&) = delete;
    KDTreeNode& operator=(const KDTreeNode&) = delete;

    const QString& identifier() const { return m_identifier; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // The node holding this one; none at the root level.
    KDTreeNode* parentNode() const { return m_parentNode; }
    const QList<Pointer>& childNodes() const { return m_childNodes; }
    qsizetype numberOfChildNodes() const { return m_childNodes.size(); }
    bool hasChildNodes() const { return !m_childNodes.isEmpty(); }
    qsizetype indexOfChildNode(const KDTreeNode& node) const;

    // Change the children of a node the tree manager does not hold yet; the manager's own nodes
    // change only through the manager, which keeps its lookups and reports in step.
    void addChildNode(Pointer node);
    void addChildNodes(const QList<Pointer>& nodes);
    void removeAllChildNodes();

    // The value that sort descriptors of that key compare; an invalid value by default.
    virtual QVariant valueForKey(const QString& key) const;

private:
    friend class KDTreeManager;

    QString m_identifier;
    QString m_title;
    KDTreeNode* m_parentNode = nullptr;
    QList<Pointer> m_childNodes;
    // What the manager's sort descriptors compare, made when the node's values were last new to
    // it: a reload sorts only the nodes whose values changed.
    std::shared_ptr<const KDTreeNodeSortKeys> m_sortKeys;
};
