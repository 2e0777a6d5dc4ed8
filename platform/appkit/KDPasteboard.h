#pragma once

#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// Our pasteboard types are MIME types of their own, named "com.kadrano.velto.<kind>".
inline constexpr char KDPasteboardTypePrefix[] = "com.kadrano.velto.";

// Reads and writes typed values on pasteboard data (the clipboard, drag and drop).
class KDPasteboard {
public:
    // Stores a value of maps, lists, strings, numbers and booleans as JSON under the type.
    static void setPropertyList(QMimeData& data, const QString& type, const QVariant& value);
    // The value under the type; none when absent or not valid JSON (data may come from another program).
    static std::optional<QVariant> propertyList(const QMimeData& data, const QString& type);
    // The first of the types that the data carries, empty when none.
    static QString availableType(const QMimeData& data, const QStringList& types);
    static void writeToGeneralPasteboard(std::unique_ptr<QMimeData> data);
};
