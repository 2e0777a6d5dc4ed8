#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// Shows, hides and orders a toolbar's items: one checkable row per item offered, the shown ones
// first in their order. Spaces may stand more than once, so their rows can be repeated.
class VLToolbarCustomizationDialog : public QDialog {
    Q_OBJECT
public:
    VLToolbarCustomizationDialog(const QStringList& allowedIdentifiers, const QStringList& labels,
                                 const QStringList& shownIdentifiers, const QStringList& defaultIdentifiers,
                                 QWidget* parent = nullptr);

    QListWidget* listWidget() const { return m_list; }
    // The checked rows, in order.
    QStringList itemIdentifiers() const;
    void moveCurrentRow(int offset);
    void restoreDefaults();

private:
    void fill(const QStringList& shownIdentifiers);
    void showWholeRows();

    QStringList m_allowedIdentifiers;
    QStringList m_labels;
    QStringList m_defaultIdentifiers;
    QListWidget* m_list;
};
