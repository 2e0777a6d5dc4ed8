#pragma once

#include "VLDialogueViewController.h"

#include <QSet>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class VLServiceAccount;

// Asks for a new public key of an account: a name and the pasted key, which is checked to be one
// public SSH key ("Validating Key Format…") before the dialogue ends. It starts with the name and
// key given, as when it comes back after a failure.
class VLServicesPublicKeyViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesPublicKeyViewController(std::shared_ptr<VLServiceAccount> account,
                                               const QString& name = {}, const QString& contents = {},
                                               QObject* parent = nullptr);

    QString servicePublicKeyName() const;
    QString servicePublicKeyContents() const;
    QLineEdit* nameField() const { return m_nameField; }
    QPlainTextEdit* contentsField() const { return m_contentsField; }

    bool validatesSubmitButton() const override;
    // The pasted key is one the account has already (the same key data, whatever its comment).
    bool contentsAreAnExistingKey() const;

protected:
    bool submitDialogue(ErrorPtr* error) override;
    QWidget* loadContentView() override;

private:
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    const QString m_initialName;
    const QString m_initialContents;
    QLineEdit* m_nameField = nullptr;
    QPlainTextEdit* m_contentsField = nullptr;
    // The text the last check passed, which may then be submitted.
    QString m_validatedContents;
    bool m_validating = false;
    // The fingerprints of the account's keys, read once, when first needed.
    mutable std::optional<QSet<QString>> m_existingFingerprints;
};
