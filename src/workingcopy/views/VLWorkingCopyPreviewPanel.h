#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

// The preview window of the file list's Quick Look: one file at a time, an image as an image and
// anything else as the text of its first MiB (a binary file by its size); Left and Right move
// among the files. It only reads files: nothing is ever run. One shared panel. Main thread only.
class VLWorkingCopyPreviewPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 MaximumTextLength = 1024 * 1024;

    static VLWorkingCopyPreviewPanel* sharedPreviewPanel();
    static bool sharedPreviewPanelExists();

    const QList<QUrl>& fileURLs() const { return m_fileURLs; }
    // Shows the first file; the titles are what the window names each file by.
    void setPreviewItems(const QList<QUrl>& fileURLs, const QStringList& titles);
    qsizetype currentPreviewItemIndex() const { return m_currentIndex; }
    void setCurrentPreviewItemIndex(qsizetype index);
    void reloadData();

    QLabel* imageView() const { return m_imageView; }
    QPlainTextEdit* textView() const { return m_textView; }
    QLabel* messageView() const { return m_messageView; }
    bool isShowingImage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit VLWorkingCopyPreviewPanel(QWidget* parent = nullptr);
    void showFileAtURL(const QUrl& fileURL);

    QList<QUrl> m_fileURLs;
    QStringList m_titles;
    qsizetype m_currentIndex = -1;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_imageView = nullptr;
    QPlainTextEdit* m_textView = nullptr;
    QLabel* m_messageView = nullptr;
};
