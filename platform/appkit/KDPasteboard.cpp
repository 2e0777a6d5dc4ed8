/*
 * Carries values through clipboard and drag data as JSON under a type name, and reads back only
 * data in the shape it writes: an array holding one value.
 */
#include "KDPasteboard.h"

#include "Assert.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonParseError>

void KDPasteboard::setPropertyList(QMimeData& data, const QString& type, const QVariant& value)
{
    VL_PARAMETER_ASSERT(!type.isEmpty(), "type");
    // Wrapped in an array so that plain strings and numbers make valid JSON documents too.
    const QJsonDocument document = QJsonDocument::fromVariant(QVariantList{value});
    data.setData(type, document.toJson(QJsonDocument::Compact));
}

std::optional<QVariant> KDPasteboard::propertyList(const QMimeData& data, const QString& type)
{
    if (!data.hasFormat(type))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.data(type), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QVariantList wrapper = document.toVariant().toList();
    // The text "abc" is stored as ["abc"]; [] and [1,2] parse well but do not hold exactly one
    // value, so they count as absent.
    if (wrapper.size() != 1)
        return std::nullopt;
    return wrapper.first();
}

QString KDPasteboard::availableType(const QMimeData& data, const QStringList& types)
{
    // The caller's order decides: for the types b, a and data holding both, the answer is b. No
    // match gives an empty string.
    for (const QString& type : types) {
        if (data.hasFormat(type))
            return type;
    }
    return {};
}

void KDPasteboard::writeToGeneralPasteboard(std::unique_ptr<QMimeData> data)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(data, "data");
    QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard takes ownership
}
