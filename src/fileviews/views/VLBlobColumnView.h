#pragma once

#include "VLBlobText.h"
#include "ZODivBlameGroup.h"

#include <QAbstractScrollArea>
#include <QList>
#include <memory>

// One column of a file's lines (numbers, text or annotations): every line one fixed-pitch row, so
// that columns side by side line up and scroll as one. Only rows in sight are painted, so a huge
// file shows at once.
class VLBlobColumnView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit VLBlobColumnView(QWidget* parent = nullptr);

    const VLBlobText& blobText() const { return *m_text; }
    void setBlobText(std::shared_ptr<const VLBlobText> text);
    // The runs of lines of a blame, in file order; their boundaries are ruled.
    const QList<ZODivBlameGroup>& groups() const { return m_groups; }
    void setGroups(QList<ZODivBlameGroup> groups);
    int lineHeight() const;
    // Lines there are rows for: the text's, or as many as the runs cover before it loads.
    qsizetype rowCount() const;
    // The 0-based line at a point of the viewport; -1 beyond the last.
    qsizetype lineAtPoint(const QPoint& point) const;
    // The index of the run that holds the 0-based line; -1 when none does.
    qsizetype groupIndexOfLine(qsizetype line) const;

    // The columns scroll together from then on, whichever one is scrolled.
    static void synchronizeScrolling(const QList<VLBlobColumnView*>& columns);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Paints the rows [firstLine, lastLine] (0-based); `top` is where firstLine's row starts.
    virtual void paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top) = 0;
    virtual int contentWidth() const { return 0; }
    virtual QColor backgroundColor() const;
    // A rule above each run but the first.
    void paintGroupRules(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top);
    void updateScrollBars();

private:
    std::shared_ptr<const VLBlobText> m_text;
    QList<ZODivBlameGroup> m_groups;
};
