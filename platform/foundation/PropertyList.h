#pragma once

#include "Error.h"

#include <QVariant>

// XML property lists: dictionaries (QVariantMap), arrays (QVariantList), strings, integers,
// reals, booleans, dates (QDateTime) and data (QByteArray).
namespace PropertyList {
QByteArray serialize(const QVariant& value, ErrorPtr* error);
std::optional<QVariant> deserialize(const QByteArray& data, ErrorPtr* error);
// Written to a temporary file that replaces the target only when complete.
bool writeToFile(const QVariant& value, const QString& path, ErrorPtr* error);
std::optional<QVariant> readFromFile(const QString& path, ErrorPtr* error);
} // namespace PropertyList

inline constexpr char PropertyListErrorDomain[] = "PropertyListErrorDomain";
enum class PropertyListErrorCode { ReadFailed = 1, WriteFailed = 2, Malformed = 3, UnsupportedValue = 4 };
