#pragma once

#include "VLAbstractRepositorySelectorViewController.h"

#include <functional>
#include <memory>

class QStandardItemModel;
class VLGitRemote;
class VLRemoteSelectorItemController;

// A popover for picking one of the repository's remotes that are linked to a hosting-service
// repository, by typing part of its name. The choice goes to the handler; the popover closes
// whether or not there is one. The chosen row stays selected across rebuilds while it is listed.
// The list is read again each time the popover shows, the repository changes or the text does.
class VLRemoteSelectorViewController : public VLAbstractRepositorySelectorViewController {
    Q_OBJECT
public:
    explicit VLRemoteSelectorViewController(QObject* parent = nullptr);
    ~VLRemoteSelectorViewController() override;

    void setDidSelectRemoteHandler(std::function<void(const std::shared_ptr<VLGitRemote>& remote)> handler)
    {
        m_didSelectRemote = std::move(handler);
    }

    const VLRemoteSelectorItemController& itemController() const { return *m_itemController; }
    QStandardItemModel* listModel() const { return m_model; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewComponents() override;
    void notifyDelegateWithCurrentSelection() override;
    bool shouldSelectRow(int row) const override;

private:
    void reloadItems();
    void itemsDidChange();

    std::function<void(const std::shared_ptr<VLGitRemote>&)> m_didSelectRemote;
    std::unique_ptr<VLRemoteSelectorItemController> m_itemController;
    QStandardItemModel* m_model = nullptr;
    // The name of the remote selected last; empty for none.
    QString m_selectedRemoteName;
};
