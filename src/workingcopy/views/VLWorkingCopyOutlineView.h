#pragma once

#include "KDItemViewActions.h"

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateEmptyListLabel();

    int m_originalIndentationPerLevel = 16;
    QLabel* m_emptyListLabel = nullptr;
};
