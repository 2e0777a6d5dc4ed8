#pragma once

#include "Error.h"
#include "VLGitUserProfileDescription.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class VLDialogueViewController;
class VLDialogueWindowController;
class VLGitRepository;
class VLGitUserProfile;

// The commands on user profiles: create, add a prepared identity, edit, delete after a
// confirmation, and activate, which writes the profile's name, e-mail and key (none removes the
// key, so no other key goes on signing) to the global configuration or to one repository's, the
// latter as an undoable "Edit Committer Identity". Dialogues and errors appear on the given
// window. Main thread only.
class VLGitUserProfilesController {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    static VLGitUserProfilesController& sharedController();

    // Oldest first; empty without a store.
    static QList<std::shared_ptr<VLGitUserProfile>> allGitUserProfiles();

    void createGitUserProfile(QWidget* window, CompletionHandler completionHandler = {});
    void addGitUserProfileWithDescription(const VLGitUserProfileDescription& description, QWidget* window,
                                          CompletionHandler completionHandler = {});
    void editGitUserProfile(const std::shared_ptr<VLGitUserProfile>& profile, QWidget* window,
                            CompletionHandler completionHandler = {});
    void deleteGitUserProfile(const std::shared_ptr<VLGitUserProfile>& profile, QWidget* window,
                              CompletionHandler completionHandler = {});
    // Without a repository: the global identity.
    // Where the user manages the profiles: the handler the preferences install.
    void manageUserProfiles();
    void setManageUserProfilesHandler(std::function<void()> handler)
    {
        m_manageUserProfilesHandler = std::move(handler);
    }
    void activateGitUserProfile(const std::shared_ptr<VLGitUserProfile>& profile,
                                const std::shared_ptr<VLGitRepository>& repository, QWidget* window,
                                CompletionHandler completionHandler = {});

private:
    VLGitUserProfilesController() = default;
    CompletionHandler presentingHandler(QWidget* window, CompletionHandler completionHandler) const;

    void releaseDialogue(VLDialogueViewController* dialogue);

    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    std::function<void()> m_manageUserProfilesHandler;
};
