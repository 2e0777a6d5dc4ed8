#pragma once

#include <QLabel>

// Plain text that gives way to its neighbours: narrower than its text, it paints each line cut with an
// ellipsis instead of pushing the row wider or drawing over what stands beside it, and its tool tip
// (unless it was given one) is the whole text. Its text() stays whole, and while some of it is
// selected the label shows it as a selectable label does, so that the whole text can be selected
// and copied.
class VLElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit VLElidingLabel(QWidget* parent = nullptr);

    // Where a line is cut; the end unless told. A path is cut in its middle, so that both the
    // folder it starts with and the file's name stay.
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode);
    // A part of the text cut before the rest, at its end, such as a name in a sentence: the words
    // around it keep their place, and are cut too only once the part is down to its ellipsis. With
    // word wrap on, only that part is cut, to one line, and the rest wraps after it.
    void setPartElidedFirst(const QString& part);
    // With word wrap on, at most this many lines (0, as it starts: as many as the text takes); the
    // last one shown ends cut with an ellipsis.
    void setMaximumLineCount(int count);
    // The text as drawn at the label's present width, each line cut where it does not fit.
    QString elidedText() const;
    bool isElided() const { return elidedText() != text(); }

    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString elidedLine(const QString& line, int width) const;
    QString textWithPartElidedToOneLine(int width) const;
    QString limitedToMaximumLineCount(const QString& text, int width) const;

    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    QString m_partElidedFirst;
    int m_maximumLineCount = 0;
};
