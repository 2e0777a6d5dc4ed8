/*
 * Wraps a file dialog set up for saving and shows it either as a sheet or in a blocking loop. Both
 * ways record the folder of an accepted local file in one string shared by all panels, which the
 * constructor reads to choose the starting folder. That string lives as long as the process and is
 * not stored anywhere here.
 */
#include "KDSavePanel.h"

#include "Assert.h"
#include "KDFileDialog.h"
#include "KDSheet.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Where the user last saved, for a panel not told where to start: the process's current folder,
// Qt's default, is wherever Velto was started from.
QString& lastChosenFolder()
{
    static QString folder;
    return folder;
}

void rememberChosenFolder(const QFileDialog& dialog)
{
    // Choosing /home/a/x.txt remembers /home/a. A remote URL has no local path, so it leaves the
    // remembered folder as it was.
    const QList<QUrl> urls = dialog.selectedUrls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        lastChosenFolder() = QFileInfo(urls.first().toLocalFile()).absolutePath();
}

} // namespace

KDSavePanel::KDSavePanel()
    : m_dialog(new KDFileDialog)
{
    m_dialog->setAcceptMode(QFileDialog::AcceptSave);
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setDirectory(lastChosenFolder().isEmpty() ? QDir::homePath() : lastChosenFolder());
}

void KDSavePanel::setDirectoryURL(const QUrl& url)
{
    m_dialog->setDirectoryUrl(url);
}

void KDSavePanel::setNameFieldStringValue(const QString& name)
{
    m_dialog->selectFile(name);
}

void KDSavePanel::setAllowedFileTypes(const QStringList& extensions)
{
    // The extensions "png" and "jpg" become the single filter "*.png *.jpg" with "png" as the
    // default suffix. value(0) keeps an empty list from being read out of range.
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    m_dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    m_dialog->setDefaultSuffix(extensions.value(0));
}

void KDSavePanel::setMessage(const QString& message)
{
    m_dialog->setWindowTitle(message);
}

void KDSavePanel::setPrompt(const QString& prompt)
{
    m_dialog->setLabelText(QFileDialog::Accept, prompt);
}

void KDSavePanel::beginSheetModalForWindow(QWidget* window,
                                           std::function<void(int response)> completionHandler)
{
    KDBeginSheet(m_dialog.get(), window,
                 [dialog = m_dialog.get(), handler = std::move(completionHandler)](int result) {
                     // The folder is remembered before the handler runs, so a panel the handler
                     // creates already starts there. A cancelled sheet leaves it alone but still
                     // reports 0.
                     if (result == QDialog::Accepted)
                         rememberChosenFolder(*dialog);
                     if (handler)
                         handler(result == QDialog::Accepted ? 1 : 0);
                 });
}

int KDSavePanel::runModal()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_dialog->exec() != QDialog::Accepted)
        return 0;
    rememberChosenFolder(*m_dialog.get());
    return 1;
}

QUrl KDSavePanel::URL() const
{
    const QList<QUrl> urls = m_dialog->selectedUrls();
    return urls.isEmpty() ? QUrl() : urls.first();
}
