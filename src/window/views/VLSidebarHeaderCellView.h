#pragma once

#include <QWidget>

class QLabel;

// The header (group) row of the sidebars: its title in bold small type in the header colour, each
// word capitalised ("WORKSPACE" reads "Workspace").
class VLSidebarHeaderCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLSidebarHeaderCellView(QWidget* parent = nullptr);

    static int height() { return 20; }
    // "working copy" → "Working Copy"
    static QString camelizedString(const QString& text);

    QString title() const;
    void setTitle(const QString& title);

private:
    QLabel* m_textField;
};
