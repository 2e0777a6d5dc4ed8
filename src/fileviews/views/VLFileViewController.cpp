/*
 * Shows one file's text at a revision and saves that file into a folder. An update copies path and
 * revision into the view state, and a change there starts a load; its answer comes back on the
 * main queue to showBytes, which fills both columns and chooses buttons and message. The stack's
 * page 0 holds line numbers and text, page 1 a placeholder, and showMessage switches between them.
 * The widgets come from loadView, so it must have run before a load starts. Saving runs apart from
 * loading and does not touch the generation counters.
 */
#include "VLFileViewController.h"

#include "Error.h"
#include "KDAlert.h"
#include "KDFileDialog.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLBlameLineNumberView.h"
#include "VLBlameTextView.h"
#include "VLBlobText.h"
#include "VLConfirmationAlert.h"
#include "VLFileViewMessage.h"
#include "VLGitCommitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitSaveBlobOperation.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

VLFileViewController::VLFileViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

VLFileViewController::~VLFileViewController() = default;

QString VLFileViewController::messageText() const
{
    // The stack and the label are null until loadView has run, and the text is then empty.
    if (m_stack && m_stack->currentIndex() == 1)
        return m_placeholderLabel->text();
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // window is not on screen.
    return m_messageLabel && !m_messageLabel->isHidden() ? m_messageLabel->text() : QString();
}

QWidget* VLFileViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* banner = new QWidget(view);
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(8, 4, 8, 4);
    m_messageLabel = new QLabel(banner);
    m_messageLabel->setObjectName(QStringLiteral("fileViewMessage"));
    // git's words name the file, and a name with markup reads as it is called.
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->hide();
    m_showAnywayButton = new QPushButton(tr("Show Anyway"), banner);
    m_showAnywayButton->hide();
    // Uses the bytes kept from the last load, so git is not asked again.
    connect(m_showAnywayButton, &QPushButton::clicked, this, [this] { showBytes(m_bytes, true); });
    bannerLayout->addWidget(m_messageLabel, 1);
    bannerLayout->addWidget(m_showAnywayButton);
    layout->addWidget(banner);

    m_stack = new QStackedWidget(view);
    auto* columns = new QWidget(m_stack);
    auto* columnsLayout = new QHBoxLayout(columns);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    columnsLayout->setSpacing(0);
    m_lineNumberView = new VLBlameLineNumberView(columns);
    m_textView = new VLBlameTextView(columns);
    // The text's own scroll bar moves both.
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    columnsLayout->addWidget(m_lineNumberView);
    columnsLayout->addWidget(m_textView, 1);
    VLBlobColumnView::synchronizeScrolling({m_lineNumberView, m_textView});
    auto* placeholder = new QWidget(m_stack);
    auto* placeholderLayout = new QVBoxLayout(placeholder);
    placeholderLayout->addStretch(1);
    m_placeholderLabel = new QLabel(placeholder);
    m_placeholderLabel->setObjectName(QStringLiteral("fileViewPlaceholder"));
    m_placeholderLabel->setTextFormat(Qt::PlainText);
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    m_placeholderLabel->setWordWrap(true);
    // Fainter than text, yet legible: it may say why nothing shows. A disabled label's grey is
    // hard to read.
    m_placeholderLabel->setForegroundRole(QPalette::PlaceholderText);
    placeholderLayout->addWidget(m_placeholderLabel);
    m_saveButton = new QPushButton(tr("Save…"), placeholder);
    m_saveButton->hide();
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        // An empty answer ends this without saving. The title shows only the last part of the
        // path, "a.cpp" for "src/a.cpp".
        const QString folder = KDFileDialog::chooseFolder(
            this->view()->window(), tr("Save “%1” Into").arg(QFileInfo(m_filePath).fileName()));
        if (!folder.isEmpty())
            saveIntoFolder(QUrl::fromLocalFile(folder));
    });
    placeholderLayout->addWidget(m_saveButton, 0, Qt::AlignHCenter);
    placeholderLayout->addStretch(1);
    // The order of these two calls sets the page numbers, 0 for the columns and 1 for the
    // placeholder, which showMessage and messageText rely on.
    m_stack->addWidget(columns);
    m_stack->addWidget(placeholder);
    layout->addWidget(m_stack, 1);
    return view;
}

void VLFileViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    update();
}

void VLFileViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    // setFilePath and setRevision only store their values; a change reaches the view when an
    // update copies them here and the state finds them different.
    viewState().setObject(QString::fromLatin1(VLFileViewFilePathKey), m_filePath);
    viewState().setObject(QString::fromLatin1(VLFileViewRevisionKey), m_revision);
}

void VLFileViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    // Other changes of the state do not load again, so a file shown whole by "Show Anyway" stays
    // so.
    if (viewState().hasChangedValuesForKeys({QString::fromLatin1(VLViewStateRepositoryKey),
                                             QString::fromLatin1(VLFileViewFilePathKey),
                                             QString::fromLatin1(VLFileViewRevisionKey)}))
        reload();
}

void VLFileViewController::reload()
{
    // isLoading compares the two counters: when load 3 starts after load 2 was shown, 3 differs
    // from 2 until the answer sets m_shownGeneration to 3.
    const quint64 generation = ++m_loadGeneration;
    if (!repository() || m_filePath.isEmpty()) {
        // Nothing is fetched here, so the load counts as shown at once; otherwise isLoading would
        // stay true.
        m_shownGeneration = generation;
        m_bytes.clear();
        showBytes({}, false);
        return;
    }
    // The manager is kept while the repository stays the same and is replaced when it changes.
    if (!m_historyManager || m_historyManager->repository() != repository())
        m_historyManager = VLGitHistoryManager::managerWithRepository(repository());
    const std::weak_ptr<bool> alive = m_lifetime;
    // The former text stays up until the answer comes, as nothing is cleared before.
    m_historyManager->loadBlobForRevision(
        m_revision, m_filePath, [this, alive, generation](const VLGitBlob& blob, const ErrorPtr& error) {
            MainQueue::async([this, alive, generation, blob, error] {
                // A newer load has started, or the view has gone: this result is stale.
                if (alive.expired() || generation != m_loadGeneration)
                    return;
                // Set before the error is looked at, so a failed load ends the loading state as
                // well.
                m_shownGeneration = generation;
                m_bytes = blob.contents();
                if (error) {
                    // This empties both columns and resets the buttons, and it must come before
                    // the message: showBytes ends by calling showMessage itself and would wipe out
                    // the error. The "Empty file" text below follows showBytes for the same
                    // reason.
                    showBytes({}, false);
                    showMessage(VLFileViewMessage::textForError(tr("The file could not be read"), error),
                                true);
                    return;
                }
                showBytes(m_bytes, false);
                // A blank view would read as one still loading.
                if (m_bytes.isEmpty())
                    showMessage(tr("Empty file"), true);
            });
        });
}

void VLFileViewController::showBytes(const QByteArray& bytes, bool showsWhole)
{
    // Both columns share one immutable text, so the line numbers belong to the lines beside them.
    const auto text = std::make_shared<const VLBlobText>(VLBlobText::textWithBytes(bytes, showsWhole));
    m_lineNumberView->setBlobText(text);
    m_textView->setBlobText(text);
    m_lineNumberView->updateWidth();
    m_showAnywayButton->setVisible(text->isTruncated());
    m_saveButton->setVisible(text->isBinary());
    // Binary is asked first and wins over truncated. Counts are written in the user's locale,
    // 1234567 as "1,234,567" in English. The last branch is needed as well: its empty message
    // removes an earlier one and brings the text page back.
    if (text->isBinary())
        showMessage(tr("Binary file, %1 bytes").arg(QLocale().toString(text->byteCount())), true);
    else if (text->isTruncated())
        showMessage(tr("File too large to show: the first %1 lines are shown.")
                        .arg(QLocale().toString(text->lineCount())),
                    false);
    else
        showMessage(QString(), false);
}

void VLFileViewController::saveIntoFolder(const QUrl& folderURL, bool replacesExistingFile)
{
    // An empty revision, the index, is not saved: the call returns without a message, as it does
    // without a repository or a file.
    if (!repository() || m_filePath.isEmpty() || m_revision.isEmpty())
        return;
    saveFile(m_revision, m_filePath, folderURL, replacesExistingFile);
}

// The file and revision are those the user saved: the view may show another by the time git has
// answered or the question is.
void VLFileViewController::saveFile(const QString& revision, const QString& filePath, const QUrl& folderURL,
                                    bool replacesExistingFile)
{
    // A save need not follow a load, so the manager may still be unset or belong to another
    // repository.
    if (!m_historyManager || m_historyManager->repository() != repository())
        m_historyManager = VLGitHistoryManager::managerWithRepository(repository());
    const auto operation =
        std::make_shared<VLGitSaveBlobOperation>(m_historyManager->backgroundContext(), repository(),
                                                 revision, filePath, folderURL, replacesExistingFile);
    const std::weak_ptr<bool> alive = m_lifetime;
    m_historyManager->enqueueOperation(operation, [this, alive, revision, filePath,
                                                   folderURL](const ErrorPtr& error) {
        if (!error)
            return;
        // Alerts are widgets and must be shown from the main thread. A save that succeeds has
        // returned before this and shows nothing.
        MainQueue::async([this, alive, error, revision, filePath, folderURL] {
            if (alive.expired())
                return;
            // Domain and code must both match, since a code has meaning only within its domain.
            // Other errors are presented as they are, without an offer to replace.
            if (error->domain() != QLatin1String(VLApplicationErrorDomain) ||
                error->code() != int(VLApplicationErrorCode::VLApplicationExportFileExistsError)) {
                KDAlert::presentError(error, view()->window());
                return;
            }
            VLConfirmationAlert::present(view()->window(),
                                         tr("“%1” already exists in “%2”. Do you want to replace it?")
                                             .arg(QFileInfo(filePath).fileName(), folderURL.toLocalFile()),
                                         tr("The file there is replaced by the one at revision “%1”.")
                                             .arg(VLGitCommitHelpers::shortRevisionFromRevision(revision)),
                                         tr("Replace"),
                                         [this, alive, revision, filePath, folderURL](bool confirmed) {
                                             // The controller may go while the question is open,
                                             // so its lifetime is tested again before any member
                                             // is used. The first try ran without leave to
                                             // replace; this one repeats it with the same file,
                                             // revision and folder and with that leave.
                                             if (confirmed && !alive.expired() && repository())
                                                 saveFile(revision, filePath, folderURL, true);
                                         });
        });
    });
}

void VLFileViewController::showMessage(const QString& text, bool replacesText)
{
    // The text goes to one label and the other is emptied: true puts it on the placeholder page,
    // false in the banner above the file's text. False with an empty text means no message at all.
    m_stack->setCurrentIndex(replacesText ? 1 : 0);
    m_placeholderLabel->setText(replacesText ? text : QString());
    m_messageLabel->setText(replacesText ? QString() : text);
    m_messageLabel->setVisible(!replacesText && !text.isEmpty());
}
