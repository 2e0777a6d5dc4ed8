#include "VLGPGSignaturePopoverViewController.h"

#include "VLGPGSignatureViewHelpers.h"

#include <QFormLayout>
#include <QLabel>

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
    m_layout = new QFormLayout(view);
    m_layout->setContentsMargins(12, 10, 12, 10);
    return view;
}

void VLGPGSignaturePopoverViewController::update()
{
    VLViewController::update();
    loadViewIfNeeded();
    while (m_layout->rowCount() > 0)
        m_layout->removeRow(0);
    if (!m_gpgSignature)
        return;
    const auto addRow = [this](const QString& title, const std::optional<QString>& value) {
        if (!value || value->isEmpty())
            return;
        auto* label = new QLabel(*value);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_layout->addRow(title, label);
    };
    addRow(tr("User"), m_gpgSignature->username());
    addRow(tr("E-mail"), m_gpgSignature->email());
    addRow(tr("Fingerprint"), m_gpgSignature->fingerprint());
    addRow(tr("Signing Key"), m_gpgSignature->signingKey());
    addRow(tr("Status"), VLGPGSignatureViewHelpers::statusStringForSignature(*m_gpgSignature));
}
