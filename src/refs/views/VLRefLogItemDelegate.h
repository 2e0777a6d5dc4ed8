#pragma once

#include <QStyledItemDelegate>

// Draws a reflog entry's row: its subject, then its command as a badge in the colours of the
// command's class, then the short hash and date. Rows without a command draw as plain text.
class VLRefLogItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The command's name and the text after its badge.
    static constexpr int CommandNameRole = Qt::UserRole + 2;
    static constexpr int DetailsRole = Qt::UserRole + 3;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the command's badge stands in a row drawn at that rectangle.
    static QRect badgeRect(const QRect& rowRect, const QFont& font, const QString& commandName);
};
