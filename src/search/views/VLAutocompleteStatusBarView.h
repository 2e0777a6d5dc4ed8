#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The strip under a suggestion popup's rows: a busy indicator, then a line of status text.
class VLAutocompleteStatusBarView : public QWidget {
    Q_OBJECT
public:
    explicit VLAutocompleteStatusBarView(QWidget* parent = nullptr);

    QProgressBar* spinningIndicator() const { return m_spinningIndicator; }
    QLabel* statusTextField() const { return m_statusTextField; }

private:
    QProgressBar* m_spinningIndicator = nullptr;
    QLabel* m_statusTextField = nullptr;
};
