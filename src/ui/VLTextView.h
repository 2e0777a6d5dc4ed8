#pragma once

#include <QHash>
#include <QRectF>
#include <QTextEdit>

// A text view that answers questions about its logical lines (the lines between line breaks,
// each with its wrapped fragments) from a cache. The cache holds for one width: update clears it
// for the view's current width, and a change of the text or of the width clears it too.
class VLTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit VLTextView(QWidget* parent = nullptr);

    // 0 for an empty text; a final line break ends the last line rather than starting one.
    int totalNumberOfLines() const;
    // The height of the first line fragment; 0 for an empty text.
    double lineHeight() const;
    QList<double> lineHeights() const;
    // In the coordinates of the document; null for an index outside the text.
    QRectF rectForLineAtIndex(int index) const;

    void update();

private:
    void clearLineCache();

    mutable QHash<int, QRectF> m_lineRects;
    mutable int m_cacheWidth = -1;
};
