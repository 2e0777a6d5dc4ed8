#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class VLGitRepository;

// The menu behind the commit view's identity button: who commits in the repository (checked),
// then the profile commands and the identity's own editor. Pending(identity): user profiles have
// no records yet, so the identity is never a profile's and the profile commands stay disabled.
class VLWorkingCopyCommitterIdentityMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLWorkingCopyCommitterIdentityMenuGenerator(std::shared_ptr<VLGitRepository> repository);

    // "Name <e-mail> (key)": the last 8 characters of the key's fingerprint, or "No GPG Key".
    static QString identityTitle(const QString& name, const QString& email, const QString& fingerprint);

protected:
    void makeMenuItems() override;

private:
    void addNonProfileCommitterIdentityMenuItem();
    void addAddUserProfileMenuItem();
    void addManageUserProfilesMenuItem();
    void addEditCommitterIdentityMenuItem();

    const std::shared_ptr<VLGitRepository> m_repository;
};
