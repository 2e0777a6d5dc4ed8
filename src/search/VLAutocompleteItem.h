#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>

// The kinds of popup rows; only suggestions can be selected and accepted.
enum class VLAutocompleteItemType : qint64 {
    None = 0, // an item made with the plain constructor before its type is set; never shown
    Group = 1,
    Suggestion = 2,
    Info = 3,
    Separator = 4,
    Loading = 5, // a lone one is shown only after a short delay
};

// One row of a suggestion popup, a value once its provider has handed it out. Rows are the same
// row exactly when their identifiers are equal: group and info rows are identified by their title,
// so a reload finds them again; every suggestion, separator and loading row is a new row. Other
// areas derive richer rows from it.
class VLAutocompleteItem {
public:
    explicit VLAutocompleteItem(QString identifier);
    virtual ~VLAutocompleteItem();

    static std::shared_ptr<VLAutocompleteItem> groupItemWithTitle(const QString& title);
    static std::shared_ptr<VLAutocompleteItem> infoItemWithTitle(const QString& title);
    static std::shared_ptr<VLAutocompleteItem> separatorItem();
    static std::shared_ptr<VLAutocompleteItem> loadingItem();
    static std::shared_ptr<VLAutocompleteItem> suggestionItemWithTitle(const QString& title,
                                                                       const QString& suggestion);
    static std::shared_ptr<VLAutocompleteItem> suggestionItemWithSuggestion(const QString& suggestion);

    const QString& identifier() const { return m_identifier; }
    VLAutocompleteItemType type() const { return m_type; }
    void setType(VLAutocompleteItemType type) { m_type = type; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    // What accepting the row puts into the field.
    const QString& suggestion() const { return m_suggestion; }
    void setSuggestion(const QString& suggestion) { m_suggestion = suggestion; }
    // The name of the search filter whose provider made the row; empty for rows of no filter.
    const QString& sourceFilterName() const { return m_sourceFilterName; }
    void setSourceFilterName(const QString& name) { m_sourceFilterName = name; }
    // The model object behind the row (a contributor, a repository, a tree entry).
    const QVariant& representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }

    bool isGroupItem() const { return m_type == VLAutocompleteItemType::Group; }
    bool isSuggestionItem() const { return m_type == VLAutocompleteItemType::Suggestion; }

    bool operator==(const VLAutocompleteItem& other) const { return m_identifier == other.m_identifier; }

private:
    static std::shared_ptr<VLAutocompleteItem> itemWithType(VLAutocompleteItemType type, QString identifier,
                                                            const QString& title, const QString& suggestion);

    QString m_identifier;
    VLAutocompleteItemType m_type = VLAutocompleteItemType::None;
    QString m_title;
    QString m_suggestion;
    QString m_sourceFilterName;
    QVariant m_representedObject;
};

using VLAutocompleteItemPtr = std::shared_ptr<const VLAutocompleteItem>;
Q_DECLARE_METATYPE(VLAutocompleteItemPtr)
