#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class VLBlameLineNumberView;
class VLBlameTextView;
class VLBlobText;
class VLGitHistoryManager;

inline constexpr char VLFileViewFilePathKey[] = "filePath";
inline constexpr char VLFileViewRevisionKey[] = "revision";

// One file's text at one revision (the index for an empty revision) with its line numbers. A
// binary file shows its size instead; a file beyond the limits its first part until the user asks
// for the whole; a failed load says why. A newer load drops what an older one still brings.
class VLFileViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLFileViewController(QObject* parent = nullptr);
    ~VLFileViewController() override;

    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }

    VLBlameTextView* textView() const { return m_textView; }
    VLBlameLineNumberView* lineNumberView() const { return m_lineNumberView; }
    // What stands instead of or above the text: an error, "Binary file…", "File too large…".
    QString messageText() const;
    QPushButton* showAnywayButton() const { return m_showAnywayButton; }
    // Under a binary file's size: saves the file into a folder the user chooses.
    QPushButton* saveButton() const { return m_saveButton; }
    // Writes the file shown into the folder under its repository-relative path; a file already
    // there is replaced only after the user says so. A failure is presented on the view's window.
    void saveIntoFolder(const QUrl& folderURL, bool replacesExistingFile = false);
    bool isLoading() const { return m_loadGeneration != m_shownGeneration; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void reload();
    void showBytes(const QByteArray& bytes, bool showsWhole);
    void saveFile(const QString& revision, const QString& filePath, const QUrl& folderURL,
                  bool replacesExistingFile);
    void showMessage(const QString& text, bool replacesText);

    QString m_filePath;
    QString m_revision;
    QByteArray m_bytes;
    quint64 m_loadGeneration = 0;
    quint64 m_shownGeneration = 0;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    QStackedWidget* m_stack = nullptr;
    QLabel* m_messageLabel = nullptr;
    QLabel* m_placeholderLabel = nullptr;
    QPushButton* m_showAnywayButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    VLBlameLineNumberView* m_lineNumberView = nullptr;
    VLBlameTextView* m_textView = nullptr;
};
