#pragma once

#include "NotificationCenter.h"
#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class VLGPGKeyPopUpButton;
class VLGitRepository;

// The user default of the sign option, shared with other dialogues that make tags.
inline constexpr char VLUserDefaultsDialogueOptionSignTag[] = "VLUserDefaultsDialogueOptionSignTag";

// "Create New Tag": its name, the revision it points at (HEAD's branch, else the first ref, unless
// given), an optional message, and whether it is signed and with which key (the repository's
// signing key to begin with). The name, an existing tag and the signing needs are checked while typing.
class VLCreateTagViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLCreateTagViewController(std::shared_ptr<VLGitRepository> repository,
                                       QObject* parent = nullptr);

    QString refName() const;
    void setRefName(const QString& refName);
    QString startingRevision() const;
    void setStartingRevision(const QString& revision);
    QString message() const;
    void setMessage(const QString& message);
    bool signsTag() const;
    // Empty while signing is off.
    QString gpgKeyFingerprint() const;
    // The key to choose instead of the repository's signing key.
    void setGPGKeyFingerprint(const QString& fingerprint);

    bool validatesSubmitButton() const override;
    bool submitDialogue(ErrorPtr* error) override;

protected:
    QWidget* loadContentView() override;

private:
    void revalidate();
    void reloadGPGKeys();

    const std::shared_ptr<VLGitRepository> m_repository;
    QString m_refName;
    QString m_startingRevision;
    QString m_message;
    QPointer<QLineEdit> m_refNameField;
    QPointer<QLineEdit> m_startingRevisionField;
    QPointer<QPlainTextEdit> m_messageField;
    QPointer<QCheckBox> m_signCheckBox;
    QPointer<VLGPGKeyPopUpButton> m_gpgKeyField;
    bool m_isValid = false;
    // The key to select when the keys are listed again.
    QString m_wantedSigningKey;
    ObserverToken m_gpgKeysObserver;
};
