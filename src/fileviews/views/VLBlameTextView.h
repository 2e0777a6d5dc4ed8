#pragma once

#include "VLBlobColumnView.h"

// The file's text, one line per row in the fixed-pitch font, tabs to every eighth column.
class VLBlameTextView : public VLBlobColumnView {
    Q_OBJECT
public:
    explicit VLBlameTextView(QWidget* parent = nullptr);

protected:
    void paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top) override;
    int contentWidth() const override;
};
