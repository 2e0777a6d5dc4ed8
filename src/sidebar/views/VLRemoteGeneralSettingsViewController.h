#pragma once

#include "VLSettingsPageViewController.h"

class VLGitRemote;
enum class VLGitRefSpecType;

// The General page of a remote: its fetch URL, whether Fetch All skips it, its fetch refspecs, its
// push URL and push refspecs, and for a git-svn remote its directory layout. Every button runs one
// of the remotes' commands, which ask in a sheet where needed; the page is made again when the
// remotes have been reloaded.
class VLRemoteGeneralSettingsViewController : public VLSettingsPageViewController {
    Q_OBJECT
public:
    explicit VLRemoteGeneralSettingsViewController(std::shared_ptr<VLGitRepository> repository,
                                                   QObject* parent = nullptr);

    const std::shared_ptr<VLGitRemote>& remote() const { return m_remote; }
    void setRemote(const std::shared_ptr<VLGitRemote>& remote) { m_remote = remote; }

    void repositoryDidUpdateRemotes(const Notification& notification) override;

protected:
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() override;
    QStringList settingsItemsKeys() const override;
    void updateViewState() override;

private:
    void addRefSpecItems(QList<std::shared_ptr<VLSettingsItem>>& items, VLGitRefSpecType type,
                         const QString& title, const QString& editSelector, const QString& deleteSelector);
    void registerRefSpecActions(VLGitRefSpecType type, const QString& addSelector,
                                const QString& editSelector, const QString& deleteSelector);
    // The refspec text of the row the button belongs to, if it is a refspec row.
    std::optional<QString> refSpecFromSender(QObject* sender) const;

    std::shared_ptr<VLGitRemote> m_remote;
};
