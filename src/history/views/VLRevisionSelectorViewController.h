#pragma once

#include "VLAbstractRepositorySelectorViewController.h"

#include <memory>

class VLHistoryCommitListModel;
class VLHistoryItemController;
class VLRevisionSelectorViewControllerDelegate;

inline constexpr char VLRevisionSelectorViewControllerSearchStringKey[] =
    "kRevisionSelectorViewControllerSearchStringKey";
inline constexpr char VLRevisionSelectorViewControllerFilePathKey[] =
    "kRevisionSelectorViewControllerFilePathKey";

// A popover for picking one commit: the commits of HEAD in date order, 50 at a time, narrowed to
// those whose message matches the search (a pattern of git's, whose error shows in the list) and,
// when a file path is set, to those that touched it. The chosen commit's hash goes to the delegate.
class VLRevisionSelectorViewController : public VLAbstractRepositorySelectorViewController {
    Q_OBJECT
public:
    static constexpr qsizetype PageSize = 50;

    explicit VLRevisionSelectorViewController(QObject* parent = nullptr);
    ~VLRevisionSelectorViewController() override;

    void setDelegate(VLRevisionSelectorViewControllerDelegate* delegate) { m_delegate = delegate; }
    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    // Null while there is no repository.
    VLHistoryItemController* itemController();
    VLHistoryCommitListModel* listModel() const { return m_model.get(); }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void notifyDelegateWithCurrentSelection() override;
    bool shouldSelectRow(int row) const override;

private:
    void attachModel();
    void reloadItems();
    void storeSelection();
    void restoreSelection();

    VLRevisionSelectorViewControllerDelegate* m_delegate = nullptr;
    QString m_filePath;
    std::unique_ptr<VLHistoryItemController> m_itemController;
    std::unique_ptr<VLHistoryCommitListModel> m_model;
    QString m_selectedCommitHash;
    bool m_isReloading = false;
    // Set at each opening: the listed commits may be stale though the search and path are the same.
    bool m_listsAgain = false;
};
