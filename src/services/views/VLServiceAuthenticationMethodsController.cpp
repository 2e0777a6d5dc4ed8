/*
 * Refills a combo box from the stored methods, hints and current value. Each setter stores its
 * value and calls reload, so they may come in any order, and values set before there is a box show
 * once setPopUpButton is called. The box's signals are not blocked, so a slot on
 * currentIndexChanged can run during a refill.
 */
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

void VLServiceAuthenticationMethodsController::setUnavailableMethods(const QHash<qint64, QString>& hints)
{
    m_unavailableMethods = hints;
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
    // Zero and values above NTLM get no deprecated entry; if they are not offered either, findData
    // below gives -1 and nothing is selected.
    const bool deprecated =
        m_currentAuthenticationMethod != 0 && !offered &&
        m_currentAuthenticationMethod <= qint64(VLServiceAccountAuthenticationMethod::NTLM);
    if (deprecated) {
        const QString title = VLServiceAccountAuthenticationMethodInfo::titleForAuthenticationMethod(
            VLServiceAccountAuthenticationMethod(m_currentAuthenticationMethod));
        m_popUpButton->addItem(title + QStringLiteral(" (Deprecated)"), m_currentAuthenticationMethod);
        if (auto* deprecatedModel = qobject_cast<QStandardItemModel*>(m_popUpButton->model()))
            deprecatedModel->item(0)->setEnabled(false);
    }
    auto* model = qobject_cast<QStandardItemModel*>(m_popUpButton->model());
    for (const auto& info : m_methods) {
        m_popUpButton->addItem(info.title(), info.value());
        const auto unavailable = m_unavailableMethods.constFind(info.value());
        if (unavailable == m_unavailableMethods.cend() || !model)
            continue;
        // The entry just added is the last one: after a deprecated entry at 0, the first method is
        // at row 1.
        QStandardItem* item = model->item(m_popUpButton->count() - 1);
        item->setEnabled(false);
        item->setToolTip(*unavailable);
    }
    // Set last, because adding the first entry to an empty box already selects it.
    m_popUpButton->setCurrentIndex(deprecated ? 0 : m_popUpButton->findData(m_currentAuthenticationMethod));
}
