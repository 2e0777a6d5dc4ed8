#pragma once

#include "VLRepositoryBaseViewController.h"

#include <QPointer>
#include <memory>

class VLGitRepositoryController;
class VLSettingsItem;
class VLSettingsTableView;

// Base of the repository's settings pages: a settings table whose rows the page makes again, all
// at once, whenever one of the view-state keys it names has changed (any key with none named). The
// page listens to its repository while its view is shown.
class VLSettingsPageViewController : public VLRepositoryBaseViewController {
    Q_OBJECT
public:
    explicit VLSettingsPageViewController(std::shared_ptr<VLGitRepository> repository,
                                          QObject* parent = nullptr);
    ~VLSettingsPageViewController() override;

    VLSettingsTableView* tableView() const;
    const QList<std::shared_ptr<VLSettingsItem>>& settingsItems() const { return m_settingsItems; }
    // Makes the rows again and reloads the table.
    void updateSettingsItems();
    VLGitRepositoryController& repositoryController() const;

protected:
    virtual QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() = 0;
    // The keys whose change rebuilds the rows; empty: every change.
    virtual QStringList settingsItemsKeys() const { return {}; }
    // The item of the row the sender (a button, a cell) belongs to, if it is of that kind.
    template <class Item> std::shared_ptr<Item> itemForSender(QObject* sender) const;

    QWidget* loadView() override;
    void updateViewComponents() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    std::shared_ptr<VLSettingsItem> settingsItemForSender(QObject* sender) const;

    QPointer<VLSettingsTableView> m_tableView;
    QList<std::shared_ptr<VLSettingsItem>> m_settingsItems;
    bool m_hasRows = false;
};

template <class Item> std::shared_ptr<Item> VLSettingsPageViewController::itemForSender(QObject* sender) const
{
    return std::dynamic_pointer_cast<Item>(settingsItemForSender(sender));
}
