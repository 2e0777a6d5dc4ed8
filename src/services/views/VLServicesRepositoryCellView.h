#pragma once

#include "VLServiceEnumerations.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws a repository row of the Repositories page (79 points): the name, "Private" beside a private
// one on the private background, the description (a disabled placeholder without one), when it was
// last updated and what it was forked from, and the row's command buttons on the right. A click on
// a button sends its command; a repository that cannot be cloned shows its clone buttons disabled.
// From the keyboard the list's current row shows the focus on its first enabled button, which
// Return, Enter or Space press.
class VLServicesRepositoryCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int height() { return 79; }
    // Where the row's buttons stand in a cell drawn in the rectangle, in the order of its commands.
    static QList<QRect> actionButtonRects(const QRect& cellRect, const QStringList& titles,
                                          const QFont& font);
    // The selector of the row's first enabled button, or empty: what its keys press.
    static QString keyboardSelector(const QModelIndex& index);
    // Where the name stands, whether or not the row is private.
    static QRect nameRect(const QRect& cellRect, const QStringList& titles, const QFont& font);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Draws a private row of the service's kind, which nobody sees, once a process: the fonts,
    // glyphs, images and button styles a first paint makes are then made while the first list is
    // still loading rather than after it came.
    void prepareFirstPaint(const QAbstractItemView& view, VLServiceType type) const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    // A button of the row was clicked: the row and the selector of its command.
    void actionTriggered(int row, const QString& selector);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
