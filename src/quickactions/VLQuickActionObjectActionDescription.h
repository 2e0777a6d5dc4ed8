#pragma once

#include <QString>
#include <memory>

// One action of an object: the name the dispatch compares and the title of its row. Compared by
// identity: objects register distinct descriptions of one name.
class VLQuickActionObjectActionDescription {
public:
    VLQuickActionObjectActionDescription(QString name, QString title);
    static std::shared_ptr<VLQuickActionObjectActionDescription> descriptionWithName(const QString& name,
                                                                                     const QString& title);

    const QString& name() const { return m_name; }
    const QString& title() const { return m_title; }

private:
    QString m_name;
    QString m_title;
};
