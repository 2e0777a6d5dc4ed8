#pragma once

#include <QWidget>

class QLabel;

// The one row of a diff without changes to show, or of a load that failed.
class VLDiffEmptyCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffEmptyCellView(QWidget* parent = nullptr);

    // "No changes", or, while whitespace is ignored, "Diff contains only whitespace changes."
    void setIgnoresWhitespaceChanges(bool ignoresWhitespaceChanges);
    void setErrorText(const QString& text);
    QString text() const;
    static constexpr int height = 48;

private:
    QLabel* m_label;
};
