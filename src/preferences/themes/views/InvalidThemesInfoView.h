#pragma once

#include <QWidget>

class QPlainTextEdit;

// The text of the invalid-themes popover: read only, between 70 and 350 points high, scrolling
// beyond.
class InvalidThemesInfoView : public QWidget {
    Q_OBJECT
public:
    explicit InvalidThemesInfoView(QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return m_textView; }

private:
    QPlainTextEdit* m_textView;
};
