#pragma once

#include "Error.h"

#include <QWidget>

class QLabel;

// The one row of a diff without changes to show, or of a load that failed.
class VLDiffEmptyCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffEmptyCellView(QWidget* parent = nullptr);

    // "No changes", or, while whitespace is ignored, "Diff contains only whitespace changes."
    void setIgnoresWhitespaceChanges(bool ignoresWhitespaceChanges);
    // The error's description, and under it the reason, which says what git refused.
    void setError(const ErrorPtr& error);
    QString text() const;
    static constexpr int height = 48;
    // The row's height at that width: taller than the usual when a long reason wraps.
    int heightAtWidth(int width) const;

private:
    QLabel* m_label;
};
