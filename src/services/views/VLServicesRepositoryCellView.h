#pragma once

#include "VLServiceEnumerations.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws a repository row of the Repositories page (79 points): the name, "Private" beside a private
// one on the private background, the description (a disabled placeholder without one), when it was
// last updated and what it was forked from, and the row's command buttons on the right. A click on
// a button sends its command; a repository that cannot be cloned shows its clone buttons disabled.
// From the keyboard the list's current row shows the focus on one of its enabled buttons, the first
// when the row becomes current; Left and Right move it, and Return, Enter or Space press it.
class VLServicesRepositoryCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int height() { return 79; }
    // Where the row's buttons stand in a cell drawn in the rectangle, in the order of its commands.
    static QList<QRect> actionButtonRects(const QRect& cellRect, const QStringList& titles,
                                          const QFont& font);
    // The selector of the row's button that has the keyboard focus, or empty: what its keys press.
    QString keyboardSelector(const QModelIndex& index) const;
    // Moves the keyboard focus by the step among the row's enabled buttons, stopping at either end.
    void moveKeyboardFocus(const QModelIndex& index, int step);
    // Puts the keyboard focus back on the first enabled button, for a row that has just become current.
    void resetKeyboardFocus() { m_keyboardButton = 0; }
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

private:
    // Position of the focused button among the current row's enabled buttons.
    qsizetype m_keyboardButton = 0;
};
