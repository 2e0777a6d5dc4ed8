#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QMenu>
#include <QPointer>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class VLAvatarImageView;
class VLGitGlobalConfigObserver;
class VLGPGKeyObserver;
class VLGitUserProfile;

// The User Profiles pane: the profiles oldest first, each with its avatar, its e-mail and a
// warning when its key carries another e-mail (while the key e-mail check is on); the selected
// profile in detail, or "No User Profile Selected"; add, edit and delete through the shared
// profiles controller, also from the clicked row's menu. The selection stays on its profile
// across changes, else goes to the first row.
class VLUserPreferencesProfilesViewController : public VLViewController {
    Q_OBJECT
public:
    static constexpr int cellHeight = 56;

    explicit VLUserPreferencesProfilesViewController(QObject* parent = nullptr);
    ~VLUserPreferencesProfilesViewController() override;

    QMenu* contextMenu() const { return m_contextMenu; }
    // The rows' profiles, as listed.
    const QList<std::shared_ptr<VLGitUserProfile>>& profiles() const { return m_profiles; }

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void reload();
    void selectionDidChange();
    void showDetail();
    void fillContextMenu(int clickedRow);
    std::shared_ptr<VLGitUserProfile> selectedProfile() const;
    static bool showsNonMatchingKeyWarning(const VLGitUserProfile& profile);
    void addUserProfile();
    void editUserProfile(const std::shared_ptr<VLGitUserProfile>& profile);
    void removeUserProfile(const std::shared_ptr<VLGitUserProfile>& profile);

    QList<std::shared_ptr<VLGitUserProfile>> m_profiles;
    QString m_selectedItemIdentifier;
    std::unique_ptr<VLGitGlobalConfigObserver> m_gitConfigObserver;
    ObserverToken m_userProfilesToken;
    std::unique_ptr<VLGPGKeyObserver> m_gpgKeyObserver;

    QPointer<QListWidget> m_tableView;
    QPointer<QMenu> m_contextMenu;
    QPointer<QPushButton> m_addProfileButton;
    QPointer<QPushButton> m_removeProfileButton;
    QPointer<QStackedWidget> m_detailView;
    QPointer<VLAvatarImageView> m_detailAvatarView;
    QPointer<QLabel> m_detailTitleLabel;
    QPointer<QLabel> m_detailUserLabel;
    QPointer<QLabel> m_detailKeyLabel;
    QPointer<QLabel> m_detailGlobalLabel;
    QPointer<QLabel> m_detailWarningLabel;
};
