#pragma once

#include <QRectF>

class QPainter;

// Draws the two status icons of a working-tree entry side by side: the staged status in the
// 16-point square at the origin, the working-tree status 22 points to its right. Statuses are
// the unsigned values of VLGitFileStatus.
class VLFileStatusDrawer {
public:
    static constexpr double IconSize = 16;
    static constexpr double IconSpacing = 6;

    unsigned leftStatus() const { return m_leftStatus; }
    void setLeftStatus(unsigned status) { m_leftStatus = status; }
    unsigned rightStatus() const { return m_rightStatus; }
    void setRightStatus(unsigned status) { m_rightStatus = status; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // The squares that drawInRect fills, none for an icon it leaves out.
    QList<QRectF> iconRectsInRect(const QRectF& rect) const;
    void drawInRect(QPainter& painter, const QRectF& rect) const;

private:
    bool drawsLeftIcon() const;
    bool drawsRightIcon() const;

    unsigned m_leftStatus = 3;
    unsigned m_rightStatus = 3;
    bool m_selected = false;
};
