#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class VLGitRepository;

// The menu behind the commit view's identity button: the user profiles, the one the repository
// commits as checked (or that identity itself when it is no profile's), then the profile commands
// and the identity's own editor. Choosing a profile makes it the repository's identity.
class VLWorkingCopyCommitterIdentityMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLWorkingCopyCommitterIdentityMenuGenerator(std::shared_ptr<VLGitRepository> repository);

    // "Name <e-mail> (key)": the last 8 characters of the key's fingerprint, or "No GPG Key".
    static QString identityTitle(const QString& name, const QString& email, const QString& fingerprint);

protected:
    void makeMenuItems() override;

private:
    // Whether a profile is the repository's identity.
    bool addUserProfileMenuItems();
    void addNonProfileCommitterIdentityMenuItem();
    void addAddUserProfileMenuItem();
    void addManageUserProfilesMenuItem();
    void addEditCommitterIdentityMenuItem();

    const std::shared_ptr<VLGitRepository> m_repository;
};
