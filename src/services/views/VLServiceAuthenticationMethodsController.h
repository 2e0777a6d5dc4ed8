#pragma once

#include "VLServiceAccountAuthenticationMethodInfo.h"

#include <QComboBox>
#include <QHash>
#include <QList>
#include <QPointer>

// Fills an authentication-method pop-up with the methods offered and selects the current one. A
// current method no longer offered stands first, disabled and selected, as "<title> (Deprecated)",
// so that an old account shows what it uses until the user picks another.
class VLServiceAuthenticationMethodsController {
public:
    QComboBox* popUpButton() const { return m_popUpButton; }
    void setPopUpButton(QComboBox* popUpButton);
    const QList<VLServiceAccountAuthenticationMethodInfo>& methods() const { return m_methods; }
    void setMethods(const QList<VLServiceAccountAuthenticationMethodInfo>& methods);
    // Offered but not choosable now, each with the hint its entry shows.
    void setUnavailableMethods(const QHash<qint64, QString>& hints);
    qint64 currentAuthenticationMethod() const { return m_currentAuthenticationMethod; }
    void setCurrentAuthenticationMethod(qint64 method);

    void reload();

private:
    QPointer<QComboBox> m_popUpButton;
    QList<VLServiceAccountAuthenticationMethodInfo> m_methods;
    QHash<qint64, QString> m_unavailableMethods;
    qint64 m_currentAuthenticationMethod = 0;
};
