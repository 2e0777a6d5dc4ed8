#pragma once

#include "VLBlobColumnView.h"

// The gutter of 1-based line numbers, right-aligned, as wide as the largest number needs.
class VLBlameLineNumberView : public VLBlobColumnView {
    Q_OBJECT
public:
    explicit VLBlameLineNumberView(QWidget* parent = nullptr);
    // Fits the width to the row count; called when the text or the runs change.
    void updateWidth();

protected:
    void paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top) override;
    QColor backgroundColor() const override;
    QColor textColor() const override;
    QFont styledFont() const override;
    void stylesDidChange() override;
};
