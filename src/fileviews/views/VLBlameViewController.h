#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLBlameControllerDelegate.h"

#include <memory>

class QLabel;
class QSplitter;
class VLBlameAnnotationView;
class VLBlameCommitPopover;
class VLBlameController;
class VLBlameLineNumberView;
class VLBlameTextView;
class VLBlobText;

inline constexpr char VLBlameViewFilePathKey[] = "filePath";
inline constexpr char VLBlameViewRevisionKey[] = "revision";

// One file at one revision in three columns that scroll as one: line numbers, text, and one
// annotation per run of lines, level with its lines. The text shows as soon as its bytes are
// read; the annotations fill in as git reports them. A click on an annotation shows its commit
// beside it, a double click opens the commit. A failed load says why above the columns.
class VLBlameViewController : public VLAbstractRepositoryViewController, private VLBlameControllerDelegate {
    Q_OBJECT
public:
    explicit VLBlameViewController(QObject* parent = nullptr);
    ~VLBlameViewController() override;

    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }

    VLBlameLineNumberView* lineNumberView() const { return m_lineNumberView; }
    VLBlameTextView* textView() const { return m_textView; }
    VLBlameAnnotationView* annotationView() const { return m_annotationView; }
    QSplitter* splitView() const { return m_splitView; }
    // Where the annotations stand: 1 (as the view starts) after the text, any other value before
    // the line numbers. The columns keep scrolling as one.
    int blameAnnotationOrientation() const { return m_blameAnnotationOrientation; }
    void setBlameAnnotationOrientation(int orientation);
    VLBlameCommitPopover* commitPopover();
    // The loading state or the error, above the columns; empty when neither.
    QString statusText() const;
    VLBlameController* blameController() const { return m_blameController.get(); }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void updateAnnotatedTextViewSubviews();
    void blameControllerDidLoadBlob(VLBlameController& controller, const ErrorPtr& error) override;
    void blameControllerDidUpdateBlame(VLBlameController& controller) override;
    void blameControllerDidFinishLoading(VLBlameController& controller, const ErrorPtr& error) override;
    void showPopoverForGroup(qsizetype groupIndex);
    void showCommitOfGroup(qsizetype groupIndex);
    void setStatusText(const QString& text);

    QString m_filePath;
    QString m_revision;
    std::shared_ptr<VLBlameController> m_blameController;
    ErrorPtr m_blobError;
    ErrorPtr m_blameError;
    int m_blameAnnotationOrientation = 1;
    QSplitter* m_splitView = nullptr;
    QLabel* m_statusLabel = nullptr;
    VLBlameLineNumberView* m_lineNumberView = nullptr;
    VLBlameTextView* m_textView = nullptr;
    VLBlameAnnotationView* m_annotationView = nullptr;
    VLBlameCommitPopover* m_commitPopover = nullptr;
};
