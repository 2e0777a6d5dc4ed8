/*
 * Shows a signature on one of three stacked pages, all built once in loadView. Setting a signature
 * only stores it; update loads the view, lets the base class run its pass, and then
 * showSignatureTexts chooses the page and fills the labels. The avatar is refreshed only when the
 * view state reports another name or e-mail, while the texts are written on every update with a
 * signature.
 */
#include "VLGPGSignaturePopoverViewController.h"

#include "Assert.h"
#include "VLAvatarImageView.h"
#include "VLGPGSignatureImages.h"
#include "VLGPGSignatureViewHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// These keys are written in updateViewState and read back in updateViewComponents; both sides must
// use the same ones.
constexpr char UsernameKey[] = "username";
constexpr char EmailKey[] = "email";
constexpr char SignatureViewableKey[] = "signatureViewable";
constexpr int StatusImageSize = 16;

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Names and e-mails come from the signature's data. As plain text, a name holding "<b>"
    // appears as typed instead of being taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

VLGPGSignaturePopoverViewController::VLGPGSignaturePopoverViewController(QObject* parent)
    : VLViewController(parent)
{
}

void VLGPGSignaturePopoverViewController::setGpgSignature(const std::optional<VLGPGSignature>& signature)
{
    m_gpgSignature = signature;
}

QWidget* VLGPGSignaturePopoverViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("gpgSignaturePopover"));
    // A window whose content may grow is made at least 200 × 100; a popover is its text's size.
    view->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Created on the view, which thereby owns the layout and, through it, the pages.
    m_contentLayout = new QStackedLayout(view);

    m_signatureView = new QWidget(view);
    m_signatureView->setObjectName(QStringLiteral("signatureDetails"));
    auto* details = new QHBoxLayout(m_signatureView);
    details->setContentsMargins(12, 10, 12, 10);
    details->setSpacing(10);
    m_avatarImageView = new VLAvatarImageView(m_signatureView);
    m_avatarImageView->setPreferredMaxLayoutSize(QSize(48, 48));
    // Its size, not less: a layout short of width squeezed it to nothing beside the texts.
    m_avatarImageView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    details->addWidget(m_avatarImageView, 0, Qt::AlignTop);
    auto* fields = new QFormLayout;
    // Kept so that showSignatureTexts can hide the signing key's row together with its caption.
    m_signatureFields = fields;
    fields->setContentsMargins(0, 0, 0, 0);
    m_usernameLabel = makeLabel(m_signatureView, "signatureUsername");
    QFont bold = m_usernameLabel->font();
    bold.setBold(true);
    m_usernameLabel->setFont(bold);
    m_emailLabel = makeLabel(m_signatureView, "signatureEmail");
    m_fingerprintLabel = makeLabel(m_signatureView, "signatureFingerprint");
    m_signingKeyLabel = makeLabel(m_signatureView, "signatureSigningKey");
    fields->addRow(m_usernameLabel);
    fields->addRow(m_emailLabel);
    fields->addRow(tr("Fingerprint:"), m_fingerprintLabel);
    fields->addRow(tr("Signing Key:"), m_signingKeyLabel);
    auto* status = new QHBoxLayout;
    m_statusImageLabel = new QLabel(m_signatureView);
    m_statusLabel = makeLabel(m_signatureView, "signatureStatus");
    status->addWidget(m_statusImageLabel);
    status->addWidget(m_statusLabel, 1);
    fields->addRow(status);
    details->addLayout(fields, 1);

    // This page has status and key labels of its own, because a widget can sit in only one layout.
    // showSignatureTexts fills both sets.
    m_signatureCannotBeCheckedView = new QWidget(view);
    m_signatureCannotBeCheckedView->setObjectName(QStringLiteral("signatureCannotBeChecked"));
    auto* unchecked = new QFormLayout(m_signatureCannotBeCheckedView);
    unchecked->setContentsMargins(12, 10, 12, 10);
    auto* uncheckedStatus = new QHBoxLayout;
    m_uncheckedStatusImageLabel = new QLabel(m_signatureCannotBeCheckedView);
    m_uncheckedStatusLabel = makeLabel(m_signatureCannotBeCheckedView, "signatureStatus");
    uncheckedStatus->addWidget(m_uncheckedStatusImageLabel);
    uncheckedStatus->addWidget(m_uncheckedStatusLabel, 1);
    unchecked->addRow(uncheckedStatus);
    m_uncheckedSigningKeyLabel = makeLabel(m_signatureCannotBeCheckedView, "signatureSigningKey");
    unchecked->addRow(tr("Signing Key:"), m_uncheckedSigningKeyLabel);
    m_missingKeyHintLabel = makeLabel(m_signatureCannotBeCheckedView, "signatureMissingKeyHint");
    m_missingKeyHintLabel->setWordWrap(true);
    unchecked->addRow(m_missingKeyHintLabel);

    m_signatureNotFoundView = new QWidget(view);
    m_signatureNotFoundView->setObjectName(QStringLiteral("signatureNotFound"));
    auto* notFound = new QVBoxLayout(m_signatureNotFoundView);
    notFound->setContentsMargins(12, 10, 12, 10);
    notFound->addWidget(makeLabel(m_signatureNotFoundView, "signatureNotFoundText"));
    // The cast relies on the label just added being the layout's first item; a widget inserted
    // before it would break that.
    static_cast<QLabel*>(notFound->itemAt(0)->widget())->setText(tr("No Signature Found"));

    // The first page added is current at once, so until showSignatureTexts has run the details
    // page counts as shown, with empty labels.
    for (QWidget* content : {m_signatureView, m_signatureCannotBeCheckedView, m_signatureNotFoundView})
        m_contentLayout->addWidget(content);
    return view;
}

void VLGPGSignaturePopoverViewController::update()
{
    VL_ASSERT_MAIN_THREAD();
    // Has to come first: showSignatureTexts uses the layout and labels that loadView creates, and
    // they are null before.
    loadViewIfNeeded();
    VLViewController::update();
    showSignatureTexts();
}

void VLGPGSignaturePopoverViewController::updateViewState()
{
    VLViewController::updateViewState();
    VLStateManager& state = viewState();
    // A missing signature and one without a name both store an empty string. Going from none to a
    // signature with neither name nor e-mail therefore changes neither key, which is why page and
    // texts are not tied to these changes.
    state.setObject(QString::fromLatin1(UsernameKey),
                    m_gpgSignature ? m_gpgSignature->username().value_or(QString()) : QString());
    state.setObject(QString::fromLatin1(EmailKey),
                    m_gpgSignature ? m_gpgSignature->email().value_or(QString()) : QString());
    state.setBool(QString::fromLatin1(SignatureViewableKey),
                  VLGPGSignatureViewHelpers::canDisplayGPGKeyInfoForSignature(m_gpgSignature));
}

// Tests the pages from most to least informative. If the key info cannot be displayed, a signature
// with a status text goes to the second page when it names a key or has the status
// CannotBeChecked. One without status text, or with neither of those two, ends at "not found", as
// does no signature at all.
QWidget* VLGPGSignaturePopoverViewController::contentViewForState()
{
    if (VLGPGSignatureViewHelpers::canDisplayGPGKeyInfoForSignature(m_gpgSignature))
        return m_signatureView;
    // A signature git could not check at all names no key, and is a signature all the same.
    if (m_gpgSignature && !VLGPGSignatureViewHelpers::statusStringForSignature(*m_gpgSignature).isEmpty() &&
        (!VLGPGSignatureViewHelpers::shortKeyID(m_gpgSignature->signingKey()).isEmpty() ||
         m_gpgSignature->status() == VLGPGSignature::Status::CannotBeChecked))
        return m_signatureCannotBeCheckedView;
    return m_signatureNotFoundView;
}

void VLGPGSignaturePopoverViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    const VLStateManager& state = viewState();
    // A change of either value sets both before the avatar's update, so that it never works with
    // the name of one signer and the e-mail of another.
    if (state.hasChangedValuesForKeys({QString::fromLatin1(UsernameKey), QString::fromLatin1(EmailKey)})) {
        m_avatarImageView->setAvatarName(state.objectForKey(QString::fromLatin1(UsernameKey)).toString());
        m_avatarImageView->setGravatarEmailAddress(
            state.objectForKey(QString::fromLatin1(EmailKey)).toString());
        m_avatarImageView->update();
    }
}

void VLGPGSignaturePopoverViewController::showSignatureTexts()
{
    // The status text and key, not only the state's keys, choose between the two fallbacks; the
    // layout leaves a view that is already shown alone.
    QWidget* shown = contentViewForState();
    // A stacked layout is as large as its largest page; the popover fits the page it shows.
    for (int index = 0; index < m_contentLayout->count(); ++index) {
        // An Ignored policy makes the stacked layout count a page's size hint as zero. With hints
        // of 300 × 120 for the details and 150 × 40 for the shown page, the layout asks for 150 ×
        // 40.
        QWidget* page = m_contentLayout->widget(index);
        const auto policy = page == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        page->setSizePolicy(policy, policy);
    }
    m_contentLayout->setCurrentWidget(shown);
    // The "not found" page has a fixed text. The labels of the hidden pages keep their former
    // contents until the next signature overwrites them.
    if (!m_gpgSignature)
        return;
    const VLGPGSignature& signature = *m_gpgSignature;
    // Worked out once, since both pages that show a status use the same text and image.
    const QString status = VLGPGSignatureViewHelpers::statusStringForSignature(signature);
    const QPixmap image =
        VLGPGSignatureImages::statusIndicatorImageForSignature(signature).pixmap(StatusImageSize);
    m_usernameLabel->setText(signature.username().value_or(QString()));
    // Set before the visibility is decided, because that test reads the label's text back.
    m_emailLabel->setText(signature.email().value_or(QString()));
    // A user ID without an e-mail leaves no empty line under the name.
    m_emailLabel->setVisible(!m_emailLabel->text().isEmpty());
    m_fingerprintLabel->setText(VLGPGSignatureViewHelpers::shortKeyIDForSignature(signature));
    m_signingKeyLabel->setText(VLGPGSignatureViewHelpers::shortKeyID(signature.signingKey()));
    // An ssh key's fingerprint is the key git names: a second row would repeat it.
    m_signatureFields->setRowVisible(m_signingKeyLabel,
                                     !VLGPGSignatureViewHelpers::isSSHSignature(signature));
    // Both pages are filled whichever one is shown, so neither holds a former signature's status
    // when it comes up.
    m_statusLabel->setText(status);
    m_statusImageLabel->setPixmap(image);
    m_uncheckedStatusLabel->setText(status);
    m_uncheckedStatusImageLabel->setPixmap(image);
    m_uncheckedSigningKeyLabel->setText(VLGPGSignatureViewHelpers::shortKeyID(signature.signingKey()));
    // The cast holds as long as loadView gives this page a QFormLayout.
    auto* uncheckedFields = static_cast<QFormLayout*>(m_signatureCannotBeCheckedView->layout());
    // Hiding the row removes the caption too; hiding the label alone could leave "Signing Key:"
    // with nothing beside it. The test needs the text set above.
    uncheckedFields->setRowVisible(m_uncheckedSigningKeyLabel, !m_uncheckedSigningKeyLabel->text().isEmpty());
    // Only gpg's "cannot check" means the key is missing; a checked signature of an unnamed key is not,
    // and one that names no key was never seen by gpg.
    m_missingKeyHintLabel->setVisible(signature.status() == VLGPGSignature::Status::CannotBeChecked);
    // Chosen by the key label filled above, so it must follow that step. An empty key gives the
    // advice on Git's setup; a key such as "ABCD1234" gives the sentence about the keyring. The
    // text is set for every status, but is visible only for CannotBeChecked.
    m_missingKeyHintLabel->setText(
        m_uncheckedSigningKeyLabel->text().isEmpty()
            ? tr("Git could not check this signature: the GPG program set in Git Config does not run or "
                 "does not answer as gpg does, or for an SSH signature no allowed signers file is set.")
            : tr("The key that made this signature is not in your GPG keyring."));
}

// Returns the object name that loadView gave the current page, so renaming a page there changes
// this result. Before the view is loaded the layout is null and the name is empty.
QString VLGPGSignaturePopoverViewController::shownContentName() const
{
    return m_contentLayout && m_contentLayout->currentWidget()
               ? m_contentLayout->currentWidget()->objectName()
               : QString();
}
