#pragma once

#include "VLAbstractRepositorySelectorViewController.h"

#include <QStringList>
#include <memory>

class QStringListModel;
class VLFileSelectorViewControllerDelegate;

inline constexpr char VLFileSelectorViewControllerRevisionKey[] = "kFileSelectorViewControllerRevisionKey";

// A popover for picking one file of a revision's tree (HEAD's without a revision) by typing parts
// of its path: each word of the search must occur in the path, in any case. Folders and
// submodules are not offered. The tree is listed again each time the popover shows; a listing
// that fails says why in the list.
class VLFileSelectorViewController : public VLAbstractRepositorySelectorViewController {
    Q_OBJECT
public:
    explicit VLFileSelectorViewController(QObject* parent = nullptr);
    ~VLFileSelectorViewController() override;

    void setDelegate(VLFileSelectorViewControllerDelegate* delegate) { m_delegate = delegate; }
    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    // The row to select once listed, while the search finds it.
    void setSelectedFilePath(const QString& filePath) { m_selectedFilePath = filePath; }
    bool isLoading() const { return m_isLoading; }
    // The commit whose files are listed, once resolved.
    const QString& commitHash() const { return m_commitHash; }
    // What the list shows: the matching paths, or one line saying why there are none.
    QStringList rowTexts() const;

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void notifyDelegateWithCurrentSelection() override;
    bool shouldSelectRow(int row) const override;

private:
    void reloadFiles();
    void showRows();

    VLFileSelectorViewControllerDelegate* m_delegate = nullptr;
    QString m_revision;
    QString m_selectedFilePath;
    // What the last listing was of; compared only, never used.
    const VLGitRepository* m_listedRepository = nullptr;
    QString m_listedRevision;
    QString m_commitHash;
    QStringList m_filePaths;
    // Matching paths, or empty with m_message saying why.
    QStringList m_rows;
    QString m_message;
    bool m_isLoading = false;
    quint64 m_generation = 0;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    QStringListModel* m_model = nullptr;
};
