#pragma once

#include "VLRepositorySidebarItem.h"
#include "VLSidebarBadgeItem.h"

#include <QSet>
#include <QStyledItemDelegate>

class VLGitRepository;

// Draws every sidebar row: group rows as headers, the others with their type's icon, the title
// and, at the right edge, a badge, a symbol or a spinner. What a row shows follows its item each
// time it is drawn. Row heights come from the item type, never from measuring text.
class VLRepositorySidebarCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit VLRepositorySidebarCellView(QObject* parent = nullptr);

    static constexpr int groupRowHeight = 20;
    static constexpr int defaultRowHeight = 28;
    static QIcon imageForSidebarType(VLRepositorySidebarItemType type);
    static QList<VLSidebarBadgeItem> badgeItemsForItem(const VLRepositorySidebarItem& item,
                                                       const VLGitRepository& repository);
    // "repository_sidebar_conflict" for a working copy in a merge, else none.
    static QString accessoryImageNameForItem(const VLRepositorySidebarItem& item,
                                             const VLGitRepository& repository);
    static QString toolTipForItem(const VLRepositorySidebarItem& item, const VLGitRepository& repository);

    // The spinner replaces the row's accessories while its identifier is marked.
    void addProgressIndicator(const QString& identifier);
    void removeProgressIndicator(const QString& identifier);
    bool progressIndicatorEnabled(const QString& identifier) const
    {
        return m_progressIdentifiers.contains(identifier);
    }

    // The hovered row of a drag names the drop's action in place of its accessories.
    void setDropHint(const QString& identifier, const QString& imageName, const QString& title);
    const QString& dropHintTitle() const { return m_dropHintTitle; }
    const QString& dropHintIdentifier() const { return m_dropHintIdentifier; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintHeader(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QSet<QString> m_progressIdentifiers;
    QString m_dropHintIdentifier;
    QString m_dropHintImageName;
    QString m_dropHintTitle;
};
