/*
 * Builds a two-column form of labelled rows and shows or hides it row by row. The constructor adds
 * the caller's rows first, then the user name, password and token rows. All of them pass through
 * addRow, which makes each field the buddy of its label. setLeadingRowShown relies on that tie to
 * find the label of a caller's row, since the view keeps no pointers to those labels.
 */
#include "VLServicesAccountView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

VLServicesAccountView::VLServicesAccountView(const QList<QPair<QString, QWidget*>>& leadingRows,
                                             QWidget* parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setColumnStretch(1, 1);
    for (const auto& [label, field] : leadingRows)
        addRow(label, field);
    m_userNameField = addField(tr("Username:"), QStringLiteral("userNameField"), false, &m_userNameLabel);
    m_passwordField = addField(tr("Password:"), QStringLiteral("passwordField"), true, &m_passwordLabel);
    m_privateTokenField =
        addField(tr("Private Token:"), QStringLiteral("privateTokenField"), true, &m_privateTokenLabel);
    m_userNameField->setPlaceholderText(tr("Username"));
    m_passwordField->setPlaceholderText(tr("Password"));
    m_privateTokenField->setPlaceholderText(tr("Private Token"));
}

void VLServicesAccountView::setPrivateTokenRowNamesPersonalAccessToken(bool personal)
{
    // Only the wording changes: the field keeps its text, its object name and its shown or hidden
    // state.
    m_privateTokenLabel->setText(personal ? tr("Personal Access Token:") : tr("Private Token:"));
    m_privateTokenField->setPlaceholderText(personal ? tr("Personal Access Token") : tr("Private Token"));
}

void VLServicesAccountView::setLeadingRowShown(QLineEdit* field, bool shown)
{
    for (auto* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == field)
            setRowShown(label, field, shown);
}

QLabel* VLServicesAccountView::addRow(const QString& label, QWidget* field)
{
    field->setParent(this);
    auto* title = new QLabel(label, this);
    title->setBuddy(field);
    // The grid places widgets by number, so the view counts its own rows: with two leading rows (0
    // and 1), the user name lands in row 2, the password in 3 and the token in 4.
    const int row = m_rows++;
    m_layout->addWidget(title, row, 0, Qt::AlignRight);
    m_layout->addWidget(field, row, 1);
    return title;
}

QLineEdit* VLServicesAccountView::addField(const QString& label, const QString& name, bool secret,
                                           QLabel** labelOut)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    *labelOut = addRow(label, field);
    return field;
}

void VLServicesAccountView::setRowShown(QLabel* label, QLineEdit* field, bool shown)
{
    label->setVisible(shown);
    field->setVisible(shown);
    field->setEnabled(shown);
}
