#pragma once

#include "ZODivDiff.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The file's header row: its path and summary; for a diff past the size limit, a note and a
// button that loads it whole.
class VLDiffHeaderCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffHeaderCellView(QWidget* parent = nullptr);

    void setDiff(const ZODivDiff& diff);
    void setShowDiffHandler(std::function<void()> handler) { m_showDiffHandler = std::move(handler); }
    QString summaryText() const;
    QPushButton* showDiffButton() const { return m_showDiffButton; }

    static QSizeF sizeWithDiff(const ZODivDiff& diff, qreal maxWidth);

private:
    static QString textForDiff(const ZODivDiff& diff);

    QLabel* m_label;
    QPushButton* m_showDiffButton;
    std::function<void()> m_showDiffHandler;
};
