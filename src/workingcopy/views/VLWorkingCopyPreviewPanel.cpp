/*
 * Shows one file at a time from a list of URLs, in a single window shared by the application.
 * Setting the items or moving the index leads to reloadData, which sets the window title and
 * passes the current URL to showFileAtURL. That picks one of three stacked pages: image, text or a
 * message. The arrow keys move through the list.
 */
#include "VLWorkingCopyPreviewPanel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A guarded pointer, so that it reads null once the panel is destroyed and the next request makes
// a new one.
QPointer<VLWorkingCopyPreviewPanel>& sharedPanel()
{
    static QPointer<VLWorkingCopyPreviewPanel> panel;
    return panel;
}

} // namespace

VLWorkingCopyPreviewPanel* VLWorkingCopyPreviewPanel::sharedPreviewPanel()
{
    if (!sharedPanel()) {
        sharedPanel() = new VLWorkingCopyPreviewPanel;
        // The shared panel has no parent to delete it, so the application's end does.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, sharedPanel(),
                         &QObject::deleteLater);
    }
    return sharedPanel();
}

// Asks without creating the panel. A hidden panel still counts as existing.
bool VLWorkingCopyPreviewPanel::sharedPreviewPanelExists()
{
    return !sharedPanel().isNull();
}

VLWorkingCopyPreviewPanel::VLWorkingCopyPreviewPanel(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("previewPanel"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_imageView = new QLabel;
    m_imageView->setAlignment(Qt::AlignCenter);
    auto* imageScroll = new QScrollArea;
    imageScroll->setWidget(m_imageView);
    imageScroll->setWidgetResizable(true);
    m_textView = new QPlainTextEdit;
    m_textView->setReadOnly(true);
    m_textView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_messageView = new QLabel;
    m_messageView->setAlignment(Qt::AlignCenter);
    m_messageView->setWordWrap(true);
    // The image's scroll area must stay the first page: showFileAtURL and isShowingImage refer to
    // it as index 0.
    m_stack->addWidget(imageScroll);
    m_stack->addWidget(m_textView);
    m_stack->addWidget(m_messageView);
    layout->addWidget(m_stack);
}

void VLWorkingCopyPreviewPanel::setPreviewItems(const QList<QUrl>& fileURLs, const QStringList& titles)
{
    m_fileURLs = fileURLs;
    m_titles = titles;
    // -1 stands for no item and makes reloadData show “No Selection”.
    m_currentIndex = fileURLs.isEmpty() ? -1 : 0;
    reloadData();
}

void VLWorkingCopyPreviewPanel::setCurrentPreviewItemIndex(qsizetype index)
{
    // An index out of range leaves the current item as it is, so callers may step past either end:
    // with three files, 3 and -1 are both ignored.
    if (index < 0 || index >= m_fileURLs.size())
        return;
    m_currentIndex = index;
    reloadData();
}

void VLWorkingCopyPreviewPanel::reloadData()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_fileURLs.size()) {
        setWindowTitle(tr("Preview"));
        m_messageView->setText(tr("No Selection"));
        m_stack->setCurrentWidget(m_messageView);
        return;
    }
    // Titles may be fewer than the URLs; an item without one goes by its file name.
    const QString title =
        m_currentIndex < m_titles.size() ? m_titles[m_currentIndex] : m_fileURLs[m_currentIndex].fileName();
    setWindowTitle(m_fileURLs.size() > 1
                       ? tr("%1 (%2 of %3)").arg(title).arg(m_currentIndex + 1).arg(m_fileURLs.size())
                       : title);
    showFileAtURL(m_fileURLs[m_currentIndex]);
}

bool VLWorkingCopyPreviewPanel::isShowingImage() const
{
    return m_stack->currentIndex() == 0;
}

// The order of the checks matters: missing files and folders are settled before anything is
// opened, and images are tried before the binary check, which many of them would fail. A URL that
// is not a local file gives an empty path and so counts as missing, as does a symbolic link whose
// target is gone.
void VLWorkingCopyPreviewPanel::showFileAtURL(const QUrl& fileURL)
{
    const QString path = fileURL.toLocalFile();
    const QFileInfo info(path);
    if (!info.exists()) {
        m_messageView->setText(tr("The file does not exist."));
        m_stack->setCurrentWidget(m_messageView);
        return;
    }
    if (info.isDir()) {
        m_messageView->setText(tr("Folder"));
        m_stack->setCurrentWidget(m_messageView);
        return;
    }
    QImageReader reader(path);
    if (reader.canRead()) {
        const QImage image = reader.read();
        // A file that looks like an image but does not decode falls through and is shown as text
        // or as binary.
        if (!image.isNull()) {
            m_imageView->setPixmap(QPixmap::fromImage(image));
            m_stack->setCurrentIndex(0);
            return;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_messageView->setText(tr("The file cannot be read: %1").arg(file.errorString()));
        m_stack->setCurrentWidget(m_messageView);
        return;
    }
    // At most MaximumTextLength bytes are read, so a longer file shows only its beginning.
    const QByteArray head = file.read(MaximumTextLength);
    // A zero byte among the first 8000 marks the file as binary; one further on does not. The size
    // in the message is the whole file's, not that of the part read.
    if (head.left(8000).contains('\0')) {
        m_messageView->setText(tr("Binary file, %1 bytes").arg(info.size()));
        m_stack->setCurrentWidget(m_messageView);
        return;
    }
    m_textView->setPlainText(QString::fromUtf8(head));
    m_stack->setCurrentWidget(m_textView);
}

// The arrows stop at the first and last item, since the index setter ignores steps beyond them.
// Escape and Space only hide the panel, which keeps its items and index.
void VLWorkingCopyPreviewPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
        setCurrentPreviewItemIndex(m_currentIndex - 1);
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
        setCurrentPreviewItemIndex(m_currentIndex + 1);
    else if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Space)
        hide();
    else
        QWidget::keyPressEvent(event);
}
