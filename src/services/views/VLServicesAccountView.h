#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;

// The form of the account dialogues: rows the dialogue adds for the address and the account (host,
// collection, organisation, method), then the user name, password and private token rows, which
// the dialogue shows and hides by authentication method. A hidden row takes no room and its
// field is disabled; its label and field stay in the view.
class VLServicesAccountView : public QWidget {
    Q_OBJECT
public:
    // The rows above the user name, each a label and a field the view takes over.
    explicit VLServicesAccountView(const QList<QPair<QString, QWidget*>>& leadingRows = {},
                                   QWidget* parent = nullptr);

    void hideUserNameField() { setRowShown(m_userNameLabel, m_userNameField, false); }
    void showUserNameField() { setRowShown(m_userNameLabel, m_userNameField, true); }
    void hidePasswordField() { setRowShown(m_passwordLabel, m_passwordField, false); }
    void showPasswordField() { setRowShown(m_passwordLabel, m_passwordField, true); }
    void hidePrivateTokenField() { setRowShown(m_privateTokenLabel, m_privateTokenField, false); }
    void showPrivateTokenField() { setRowShown(m_privateTokenLabel, m_privateTokenField, true); }
    void setPasswordFieldShown(bool shown) { setRowShown(m_passwordLabel, m_passwordField, shown); }
    void setPrivateTokenFieldShown(bool shown)
    {
        setRowShown(m_privateTokenLabel, m_privateTokenField, shown);
    }

    // Shows or hides a row given to the constructor, by its field.
    void setLeadingRowShown(QLineEdit* field, bool shown);

    // The token row asks for a personal access token, as the method of that title does, or for
    // GitLab's private token.
    void setPrivateTokenRowNamesPersonalAccessToken(bool personal);

    QLabel* userNameLabel() const { return m_userNameLabel; }
    QLineEdit* userNameField() const { return m_userNameField; }
    QLabel* passwordLabel() const { return m_passwordLabel; }
    QLineEdit* passwordField() const { return m_passwordField; }
    QLabel* privateTokenLabel() const { return m_privateTokenLabel; }
    QLineEdit* privateTokenField() const { return m_privateTokenField; }

private:
    static void setRowShown(QLabel* label, QLineEdit* field, bool shown);
    QLabel* addRow(const QString& label, QWidget* field);
    QLineEdit* addField(const QString& label, const QString& name, bool secret, QLabel** labelOut);

    QGridLayout* m_layout = nullptr;
    int m_rows = 0;
    QLabel* m_userNameLabel = nullptr;
    QLineEdit* m_userNameField = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_passwordField = nullptr;
    QLabel* m_privateTokenLabel = nullptr;
    QLineEdit* m_privateTokenField = nullptr;
};
