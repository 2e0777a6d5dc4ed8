#include "KDOpenPanel.h"

#include "Assert.h"
#include "KDAlert.h"
#include "KDFileDialog.h"
#include "KDSheet.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QSortFilterProxyModel>

namespace {

// Keeps the folders and the files the user may run. The file system model's own filter for them
// (QDir::Executable) lists nothing at all, folders included.
class ExecutableFilesFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The file system model's own order: folders first, numbers by value.
    void sort(int column, Qt::SortOrder order) override { sourceModel()->sort(column, order); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

// Asks the panel's validator before it closes on a choice.
class ValidatingFileDialog : public KDFileDialog {
public:
    KDOpenPanel::URLValidator validator;

    // A path typed faster than its folder was read leaves a completion waiting for the listing,
    // which would show its list over the window once the panel is gone.
    void done(int result) override
    {
        if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            field && field->completer()) {
            field->completer()->setCompletionPrefix(QString());
            field->completer()->popup()->hide();
        }
        QFileDialog::done(result);
    }

    void accept() override
    {
        const QList<QUrl> urls = selectedUrls();
        // A folder typed or chosen in a panel of files is opened, as the dialogue itself does.
        const bool opensFolder = fileMode() != QFileDialog::Directory && !urls.isEmpty() &&
                                 QFileInfo(urls.last().toLocalFile()).isDir();
        if (!validator || urls.isEmpty() || opensFolder) {
            QFileDialog::accept();
            return;
        }
        setEnabled(false);
        const QPointer<ValidatingFileDialog> self(this);
        validator(urls.last(), [self](const ErrorPtr& error) {
            if (!self)
                return;
            self->setEnabled(true);
            if (error)
                KDAlert::presentError(error, self);
            else
                self->QFileDialog::accept();
        });
    }
};

} // namespace

KDOpenPanel::KDOpenPanel()
    : m_dialog(new ValidatingFileDialog)
{
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    updateFileMode();
}

void KDOpenPanel::setCanChooseFiles(bool canChooseFiles)
{
    m_canChooseFiles = canChooseFiles;
    updateFileMode();
}

void KDOpenPanel::setCanChooseDirectories(bool canChooseDirectories)
{
    m_canChooseDirectories = canChooseDirectories;
    updateFileMode();
}

void KDOpenPanel::setAllowsMultipleSelection(bool allowsMultipleSelection)
{
    m_allowsMultipleSelection = allowsMultipleSelection;
    updateFileMode();
}

void KDOpenPanel::setDirectoryURL(const QUrl& url)
{
    m_dialog->setDirectoryUrl(url);
}

void KDOpenPanel::setMessage(const QString& message)
{
    m_dialog->setWindowTitle(message);
}

void KDOpenPanel::setPrompt(const QString& prompt)
{
    m_dialog->setLabelText(QFileDialog::Accept, prompt);
}

void KDOpenPanel::setShowsOnlyExecutables(bool showsOnlyExecutables)
{
    m_dialog->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    m_dialog->setProxyModel(showsOnlyExecutables ? new ExecutableFilesFilter(m_dialog.get()) : nullptr);
}

void KDOpenPanel::setURLValidator(URLValidator validator)
{
    // A desktop's own dialogue would close without asking the validator.
    m_dialog->setOption(QFileDialog::DontUseNativeDialog, bool(validator));
    static_cast<ValidatingFileDialog*>(m_dialog.get())->validator = std::move(validator);
}

void KDOpenPanel::beginSheetModalForWindow(QWidget* window,
                                           std::function<void(int response)> completionHandler)
{
    KDBeginSheet(m_dialog.get(), window, [handler = std::move(completionHandler)](int result) {
        if (handler)
            handler(result == QDialog::Accepted ? 1 : 0);
    });
}

int KDOpenPanel::runModal()
{
    VL_ASSERT_MAIN_THREAD();
    return m_dialog->exec() == QDialog::Accepted ? 1 : 0;
}

QList<QUrl> KDOpenPanel::URLs() const
{
    return m_dialog->selectedUrls();
}

void KDOpenPanel::updateFileMode()
{
    // A file dialog either picks folders or files; a panel that allows both shows files and folders.
    if (m_canChooseDirectories && !m_canChooseFiles)
        m_dialog->setFileMode(QFileDialog::Directory);
    else
        m_dialog->setFileMode(m_allowsMultipleSelection ? QFileDialog::ExistingFiles
                                                        : QFileDialog::ExistingFile);
    m_dialog->setOption(QFileDialog::ShowDirsOnly, m_canChooseDirectories && !m_canChooseFiles);
}
