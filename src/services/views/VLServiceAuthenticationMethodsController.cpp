#include "VLServiceAuthenticationMethodsController.h"

#include <QComboBox>
#include <QStandardItemModel>

void VLServiceAuthenticationMethodsController::setPopUpButton(QComboBox* popUpButton)
{
    m_popUpButton = popUpButton;
    reload();
}

void VLServiceAuthenticationMethodsController::setMethods(
    const QList<VLServiceAccountAuthenticationMethodInfo>& methods)
{
    m_methods = methods;
    reload();
}

void VLServiceAuthenticationMethodsController::setCurrentAuthenticationMethod(qint64 method)
{
    m_currentAuthenticationMethod = method;
    reload();
}

void VLServiceAuthenticationMethodsController::reload()
{
    if (!m_popUpButton)
        return;
    m_popUpButton->clear();
    const bool offered = std::any_of(m_methods.begin(), m_methods.end(), [this](const auto& info) {
        return info.value() == m_currentAuthenticationMethod;
    });
    const bool deprecated =
        m_currentAuthenticationMethod != 0 && !offered &&
        m_currentAuthenticationMethod <= qint64(VLServiceAccountAuthenticationMethod::NTLM);
    if (deprecated) {
        const QString title = VLServiceAccountAuthenticationMethodInfo::titleForAuthenticationMethod(
            VLServiceAccountAuthenticationMethod(m_currentAuthenticationMethod));
        m_popUpButton->addItem(title + QStringLiteral(" (Deprecated)"), m_currentAuthenticationMethod);
        if (auto* model = qobject_cast<QStandardItemModel*>(m_popUpButton->model()))
            model->item(0)->setEnabled(false);
    }
    for (const auto& info : m_methods)
        m_popUpButton->addItem(info.title(), info.value());
    m_popUpButton->setCurrentIndex(deprecated ? 0 : m_popUpButton->findData(m_currentAuthenticationMethod));
}
