#pragma once

#include "KDItemViewActions.h"

#include <QPointer>
#include <QTreeView>

class QLabel;

// The file list's outline: without indentation for the flat list, with the remembered
// indentation for the tree. With no rows it says why in a first row that is no file.
class VLWorkingCopyOutlineView : public KDItemViewActions<QTreeView> {
    Q_OBJECT
public:
    explicit VLWorkingCopyOutlineView(QWidget* parent = nullptr);

    void enableIndentation();
    void disableIndentation();
    bool isIndentationDisabled() const { return indentation() == 0; }

    void setModel(QAbstractItemModel* model) override;
    // Shown while the list has no rows; none when empty.
    void setEmptyListText(const QString& text);
    QString emptyListText() const;
    bool isShowingEmptyListText() const;
    // Where Tab goes from the list while that view is shown; the focus chain otherwise.
    void setNextKeyView(QWidget* view);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateEmptyListLabel();

    int m_originalIndentationPerLevel = 16;
    QLabel* m_emptyListLabel = nullptr;
    QPointer<QWidget> m_nextKeyView;
};
