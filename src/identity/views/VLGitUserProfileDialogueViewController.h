#pragma once

#include "VLDialogueViewController.h"
#include "VLGitUserProfileDescription.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>

class VLGitUserProfile;

// Creates, edits or (given a prepared identity) adds a user profile: title, name, e-mail and a
// signing key of the key records. It can be submitted while the values are whole and no other
// profile has the title, or the name and e-mail. A key of another e-mail than the entered one
// is warned about and still allowed.
class VLGitUserProfileDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    enum class Mode { Create, Update, Add };

    // Update needs the profile; Add takes the prepared description and asks only for a title.
    VLGitUserProfileDialogueViewController(Mode mode, QList<std::shared_ptr<VLGitUserProfile>> userProfiles,
                                           std::shared_ptr<VLGitUserProfile> profile = nullptr,
                                           VLGitUserProfileDescription description = {},
                                           QObject* parent = nullptr);

    VLGitUserProfileDescription userProfileDescription() const;
    // The reason the submit button is off, or the key warning; empty otherwise.
    QString validationMessage() const;
    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void valuesDidChange();

    const Mode m_mode;
    const QList<std::shared_ptr<VLGitUserProfile>> m_userProfiles;
    const std::shared_ptr<VLGitUserProfile> m_profile;
    VLGitUserProfileDescription m_description;
    QPointer<QLineEdit> m_titleField;
    QPointer<QLineEdit> m_nameField;
    QPointer<QLineEdit> m_emailField;
    QPointer<QComboBox> m_keyPopUp;
};
