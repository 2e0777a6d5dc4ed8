#pragma once

#include <QTreeView>

// The file list's outline: without indentation for the flat list, with the remembered
// indentation for the tree.
class VLWorkingCopyOutlineView : public QTreeView {
    Q_OBJECT
public:
    explicit VLWorkingCopyOutlineView(QWidget* parent = nullptr);

    void enableIndentation();
    void disableIndentation();
    bool isIndentationDisabled() const { return indentation() == 0; }

private:
    int m_originalIndentationPerLevel = 16;
};
