/*
 * Keeps the two directions of a tree link in step: a parent owns its children through shared
 * pointers, while each child points back with a plain pointer that adding sets and clearing
 * resets.
 */
#include "KDTreeNode.h"

KDTreeNode::KDTreeNode(QString identifier, QString title)
    : m_identifier(std::move(identifier))
    , m_title(std::move(title))
{
}

qsizetype KDTreeNode::indexOfChildNode(const KDTreeNode& node) const
{
    for (qsizetype i = 0; i < m_childNodes.size(); ++i) {
        if (m_childNodes[i].get() == &node)
            return i;
    }
    return -1;
}

void KDTreeNode::addChildNode(Pointer node)
{
    node->m_parentNode = this;
    m_childNodes.append(std::move(node));
}

void KDTreeNode::addChildNodes(const QList<Pointer>& nodes)
{
    for (const Pointer& node : nodes)
        addChildNode(node);
}

void KDTreeNode::removeAllChildNodes()
{
    // Shared pointers held elsewhere can keep these children alive, so their back links are
    // cleared before the list goes.
    for (const Pointer& node : m_childNodes)
        node->m_parentNode = nullptr;
    m_childNodes.clear();
}

QVariant KDTreeNode::valueForKey(const QString&) const
{
    return QVariant();
}
