#pragma once

#include "VLBlobText.h"
#include "VLViewStylesObserving.h"
#include "ZODivBlameGroup.h"

#include <QAbstractScrollArea>
#include <QList>
#include <memory>

class VLBlameViewStyles;
class VLBlobTextViewStyles;
class VLViewStylesObserver;

// One column of a file's lines (numbers, text or annotations): every line one fixed-pitch row, so
// that columns side by side line up and scroll as one. Only rows in sight are painted, so a huge
// file shows at once. Its font and colours are the file text's styles, or the blame's in a blame,
// and follow them when they change (a theme).
class VLBlobColumnView : public QAbstractScrollArea, private VLViewStylesObserving {
    Q_OBJECT
public:
    explicit VLBlobColumnView(QWidget* parent = nullptr);
    ~VLBlobColumnView() override;

    bool usesBlameStyles() const { return m_usesBlameStyles; }
    void setUsesBlameStyles(bool usesBlameStyles);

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
    // Home and End reach the first and the last line: there is no caret for them to move.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Paints the rows [firstLine, lastLine] (0-based); `top` is where firstLine's row starts.
    virtual void paintRows(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top) = 0;
    virtual int contentWidth() const { return 0; }
    virtual QColor backgroundColor() const;
    virtual QColor textColor() const;
    virtual QFont styledFont() const;
    QColor ruleColor() const;
    // Takes the styles' font anew; columns whose width follows the font update it here.
    virtual void stylesDidChange();
    static VLBlameViewStyles& blameStyles();
    static VLBlobTextViewStyles& blobTextStyles();
    // A rule above each run but the first.
    void paintGroupRules(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top);
    void updateScrollBars();

private:
    void viewStylesDidChangeWithNotification(const Notification& notification) override;
    bool showsKeyboardRing() const;

    std::unique_ptr<VLViewStylesObserver> m_viewStylesObserver;
    bool m_usesBlameStyles = false;
    std::shared_ptr<const VLBlobText> m_text;
    QList<ZODivBlameGroup> m_groups;
};
