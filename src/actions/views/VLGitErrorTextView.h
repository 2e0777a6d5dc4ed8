#pragma once

#include <QTextEdit>

// Git's own output in the error dialogue: selectable, not editable, framed in the dialogue
// styles' border colour. It scrolls itself, so no separate scroll view wraps it.
class VLGitErrorTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit VLGitErrorTextView(QWidget* parent = nullptr);

    QColor borderColor() const { return m_borderColor; }

private:
    QColor m_borderColor;
};
