#pragma once

#include "ZODivDiffChunk.h"

#include <QWidget>

class QLabel;

// The group row above a chunk: its "@@" header line.
class VLDiffChunkHeaderCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffChunkHeaderCellView(QWidget* parent = nullptr);

    void setDiffChunk(const ZODivDiffChunk& diffChunk);
    QString headerText() const;
    // Pending(workingcopy): the stage, unstage and discard buttons of an editable header.
    static constexpr int height = 24;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};
