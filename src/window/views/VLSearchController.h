#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

// A main window's search: the toolbar's search field and its plain text, the one token a search
// has. Pending(search): scopes, configurations and filters come with the search area.
class VLSearchController : public QObject {
    Q_OBJECT
public:
    QLineEdit* searchField() const { return m_searchField; }
    void setSearchField(QLineEdit* searchField);
    void activateSearchField();
    // The field's text.
    QString searchText() const;

private:
    QPointer<QLineEdit> m_searchField;
};
