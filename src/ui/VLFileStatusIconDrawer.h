#pragma once

#include "VLGitEnumerations.h"

#include <QColor>
#include <QRectF>

class QPainter;

// Draws the badge of one file status: a rounded rectangle in the status's colour with the
// status's one-letter code centred in it.
class VLFileStatusIconDrawer {
public:
    VLGitFileStatus fileStatus() const { return m_fileStatus; }
    void setFileStatus(VLGitFileStatus status) { m_fileStatus = status; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    // White for a status without a colour; lighter when highlighted, to stand out on a selection.
    QColor backgroundColor() const;
    void drawInRect(QPainter& painter, const QRectF& rect) const;

private:
    VLGitFileStatus m_fileStatus = VLGitFileStatus::None;
    bool m_highlighted = false;
};
