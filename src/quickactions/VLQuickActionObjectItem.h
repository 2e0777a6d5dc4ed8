#pragma once

#include "VLQuickActionItem.h"

#include <QVariantMap>
#include <any>
#include <optional>

class VLQuickActionObject;
class VLQuickActionObjectActionDescription;

// A row for an object, or for one of its actions. Its identifier is made of the object's name, the
// action's name, the title and the subtitle, so that two rows are the same row exactly when all
// four agree; the identifier given at creation is not consulted.
class VLQuickActionObjectItem : public VLQuickActionItem {
public:
    using VLQuickActionItem::VLQuickActionItem;
    static std::shared_ptr<VLQuickActionObjectItem> itemWithIdentifier(const QString& identifier);

    QString identifier() const override;

    const std::shared_ptr<VLQuickActionObject>& object() const { return m_object; }
    void setObject(std::shared_ptr<VLQuickActionObject> object) { m_object = std::move(object); }
    // Null on an object row.
    const std::shared_ptr<VLQuickActionObjectActionDescription>& actionDescription() const
    {
        return m_actionDescription;
    }
    void setActionDescription(std::shared_ptr<VLQuickActionObjectActionDescription> description)
    {
        m_actionDescription = std::move(description);
    }
    // The record behind the row (a branch, a commit, a tree entry, a profile...), as the loader set it.
    const std::any& representedObject() const { return m_representedObject; }
    void setRepresentedObject(std::any object) { m_representedObject = std::move(object); }
    // The record when it is one of that type, else null.
    template <class T> const T* representedObjectAs() const { return std::any_cast<T>(&m_representedObject); }
    const QVariantMap& userInfo() const { return m_userInfo; }
    void setUserInfo(QVariantMap userInfo) { m_userInfo = std::move(userInfo); }
    const QString& title() const { return m_title; }
    void setTitle(QString title) { m_title = std::move(title); }
    // None lets the palette compute one.
    const std::optional<QString>& subTitle() const { return m_subTitle; }
    void setSubTitle(std::optional<QString> subTitle) { m_subTitle = std::move(subTitle); }
    const std::optional<QString>& defaultActionTitle() const { return m_defaultActionTitle; }
    void setDefaultActionTitle(std::optional<QString> title) { m_defaultActionTitle = std::move(title); }
    bool hasSubContent() const { return m_hasSubContent; }
    void setHasSubContent(bool hasSubContent) { m_hasSubContent = hasSubContent; }

private:
    std::shared_ptr<VLQuickActionObject> m_object;
    std::shared_ptr<VLQuickActionObjectActionDescription> m_actionDescription;
    std::any m_representedObject;
    QVariantMap m_userInfo;
    QString m_title;
    std::optional<QString> m_subTitle;
    std::optional<QString> m_defaultActionTitle;
    bool m_hasSubContent = false;
};

using VLQuickActionObjectItemPtr = std::shared_ptr<VLQuickActionObjectItem>;
