#pragma once

#include "NotificationCenter.h"
#include "VLDiffChunkCommand.h"
#include "ZODivDiffChunk.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The group row above a chunk: its "@@" header line and, in an editable working-copy diff, the
// buttons that discard and stage the chunk (unstaged changes) or unstage it (staged changes), or
// only its selected lines while some are selected.
class VLDiffChunkHeaderCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffChunkHeaderCellView(QWidget* parent = nullptr);

    void setDiffChunk(const ZODivDiffChunk& diffChunk);
    QString headerText() const;
    // 1 unstaged changes, 2 staged changes.
    void setDiffMode(qint64 diffMode) { m_diffMode = diffMode; }
    void setUsesSingleLineSelectionMode(bool uses) { m_usesSingleLineSelectionMode = uses; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    // The commands the chunk takes in its mode; a type change's chunk takes only some.
    void setOfferedCommandKinds(const QList<VLDiffChunkCommandKind>& kinds) { m_offeredCommandKinds = kinds; }
    // Shows the buttons of the offered commands, titled for chunk or lines.
    void reloadView();
    QList<QPushButton*> visibleButtons() const;
    static constexpr int height = 32;

Q_SIGNALS:
    void discardChunk();
    void stageChunk();
    void unstageChunk();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The header line is cut at its end, with an ellipsis, where the buttons leave too little room:
    // cut bare, "+24,17" read "+24,1".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The header's font and colour from the diff styles.
    void applyViewStyles();
    void elideHeaderText();

    QLabel* m_label;
    QString m_headerText;
    QPushButton* m_discardButton;
    QPushButton* m_stageButton;
    QPushButton* m_unstageButton;
    qint64 m_diffMode = 0;
    QList<VLDiffChunkCommandKind> m_offeredCommandKinds;
    bool m_usesSingleLineSelectionMode = false;
    bool m_editable = true;
    ObserverToken m_viewStylesObserver;
};
