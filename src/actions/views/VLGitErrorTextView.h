#pragma once

#include <QTextEdit>

// Git's own output of an error: selectable, not editable, as tall as its text, so that the
// VLGitErrorScrollView around it does the scrolling.
class VLGitErrorTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit VLGitErrorTextView(QWidget* parent = nullptr);

private:
    void documentSizeDidChange(const QSizeF& size);
};
