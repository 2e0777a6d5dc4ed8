#include "KDSavePanel.h"

#include "Assert.h"
#include "KDFileDialog.h"
#include "KDSheet.h"

KDSavePanel::KDSavePanel()
    : m_dialog(new KDFileDialog)
{
    m_dialog->setAcceptMode(QFileDialog::AcceptSave);
    m_dialog->setFileMode(QFileDialog::AnyFile);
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
    KDBeginSheet(m_dialog.get(), window, [handler = std::move(completionHandler)](int result) {
        if (handler)
            handler(result == QDialog::Accepted ? 1 : 0);
    });
}

int KDSavePanel::runModal()
{
    VL_ASSERT_MAIN_THREAD();
    return m_dialog->exec() == QDialog::Accepted ? 1 : 0;
}

QUrl KDSavePanel::URL() const
{
    const QList<QUrl> urls = m_dialog->selectedUrls();
    return urls.isEmpty() ? QUrl() : urls.first();
}
