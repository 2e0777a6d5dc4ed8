#pragma once

#include "VLMergeViewBasicItem.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

// A box of the merge view: a title bar (with a settings button for the box's menu, hidden without
// one), a file row with the file's icon, name and status badge, and the file's text. A click
// anywhere in it says so; the box holds no merge logic.
class VLMergeViewBasicItemView : public QWidget {
    Q_OBJECT
public:
    explicit VLMergeViewBasicItemView(QWidget* parent = nullptr);

    const VLMergeViewBasicItem& model() const { return m_model; }
    void setModel(const VLMergeViewBasicItem& model);
    // Owned elsewhere; none hides the settings button.
    void setMenu(QMenu* menu);
    // The badge's text as shown: the artificial status or the file status's word, in upper case.
    QString fileStatusText() const;
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);

Q_SIGNALS:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QVBoxLayout* boxLayout() const { return m_layout; }

private:
    // The title as wide as the box lets it be, whole in its tool tip when shortened.
    void updateTitle();
    void updateStatusBadgeColors();

    VLMergeViewBasicItem m_model;
    bool m_isSelected = false;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_fileRow;
    QPointer<QLabel> m_titleLabel;
    QPointer<QToolButton> m_settingsButton;
    QPointer<QLabel> m_iconLabel;
    QPointer<QLabel> m_fileLabel;
    QPointer<QLabel> m_statusBadge;
    QPointer<QLabel> m_noteLabel;
    QPointer<QPlainTextEdit> m_preview;
};
