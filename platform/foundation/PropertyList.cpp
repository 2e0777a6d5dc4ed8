/*
 * Converts QVariant trees to XML property lists and back, in memory or in files. Writing recurses
 * through writeValue, which picks an element by the exact meta type and gives up at the first
 * value without one. Reading goes through parse to a Reader, whose methods recurse over one shared
 * XML cursor and report failure as nullopt, with the reason kept in the reader. A round trip keeps
 * the values but not every C++ type: hashes come back as maps, string lists as variant lists and
 * floats as doubles.
 */
#include "PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace {

// Deeper nesting is refused as malformed rather than risking the stack on hostile input.
constexpr int MaximumDepth = 512;

// The path enters the error only when there is one, so errors from in-memory parsing carry no file
// path key.
ErrorPtr makeError(PropertyListErrorCode code, const QString& description, const QString& reason,
                   const QString& path = {})
{
    QVariantMap userInfo{{ErrorDescriptionKey, description}, {ErrorFailureReasonKey, reason}};
    if (!path.isEmpty())
        userInfo.insert(ErrorFilePathKey, path);
    return Error::make(PropertyListErrorDomain, static_cast<int>(code), userInfo);
}

ErrorPtr unsupportedValueError(const QVariant& value)
{
    // An invalid variant has no type name to show, so the message says “invalid” instead.
    return makeError(PropertyListErrorCode::UnsupportedValue, QStringLiteral("The value can't be stored."),
                     QStringLiteral("Values of type “%1” have no property-list form.")
                         .arg(QString::fromLatin1(value.isValid() ? value.metaType().name() : "invalid")));
}

// The text forms here must stay among those readReal accepts, or stored values could no longer be
// read.
QString realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    // 17 significant digits bring every finite double back unchanged; 0.1 is written as
    // 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

// Bool is left out because writeValue gives it elements of its own. The character types count as
// integers and are stored as numbers, not as text.
bool isInteger(const QMetaType& type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// On false the writer is left with open elements and half a document, so the caller must discard
// the output.
bool writeValue(QXmlStreamWriter& writer, const QVariant& value, ErrorPtr* error)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QVariantMap>() || type == QMetaType::fromType<QVariantHash>()) {
        // A hash is turned into a map first, so keys are written in sorted order and equal
        // contents give equal text.
        const QVariantMap map = value.toMap();
        writer.writeStartElement(QStringLiteral("dict"));
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            writer.writeTextElement(QStringLiteral("key"), it.key());
            if (!writeValue(writer, it.value(), error))
                return false;
        }
        writer.writeEndElement();
    } else if (type == QMetaType::fromType<QVariantList>() || type == QMetaType::fromType<QStringList>()) {
        writer.writeStartElement(QStringLiteral("array"));
        for (const QVariant& element : value.toList()) {
            if (!writeValue(writer, element, error))
                return false;
        }
        writer.writeEndElement();
    } else if (type == QMetaType::fromType<QString>()) {
        writer.writeTextElement(QStringLiteral("string"), value.toString());
    } else if (type == QMetaType::fromType<bool>()) {
        writer.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (isInteger(type)) {
        // Only the widest unsigned types need the unsigned route: 18446744073709551615 doesn't fit
        // a qlonglong, while every UInt, UShort or UChar does.
        const bool isUnsigned = type.id() == QMetaType::ULongLong || type.id() == QMetaType::ULong;
        writer.writeTextElement(QStringLiteral("integer"), isUnsigned ? QString::number(value.toULongLong())
                                                                      : QString::number(value.toLongLong()));
    } else if (type == QMetaType::fromType<double>() || type == QMetaType::fromType<float>()) {
        // A float is widened before it is written, so 0.1f is stored as 0.10000000149011612.
        writer.writeTextElement(QStringLiteral("real"), realText(value.toDouble()));
    } else if (type == QMetaType::fromType<QDateTime>() && value.toDateTime().isValid()) {
        // An invalid date fails this condition and ends in the last branch, as an unsupported
        // value.
        writer.writeTextElement(QStringLiteral("date"), value.toDateTime().toUTC().toString(Qt::ISODate));
    } else if (type == QMetaType::fromType<QByteArray>()) {
        writer.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
    } else {
        // An invalid variant inside a map or a list ends here too and fails the whole write; it
        // isn't skipped.
        setError(error, unsupportedValueError(value));
        return false;
    }
    return true;
}

// Reads one document, once: the cursor only moves forward. Each read method starts at its
// element's start tag and, when it succeeds, leaves the cursor at the matching end tag, which is
// what lets nextElement in the caller find the next sibling.
class Reader {
public:
    explicit Reader(const QByteArray& data)
        : m_xml(data)
    {
    }

    std::optional<QVariant> readDocument()
    {
        if (!nextElement() || m_xml.name() != QLatin1String("plist"))
            return fail(QStringLiteral("The document has no “plist” element."));
        if (!nextElement())
            return fail(QStringLiteral("The “plist” element holds no value."));
        std::optional<QVariant> value = readValue(0);
        if (!value)
            return std::nullopt;
        // False here means either the end of “plist” or an XML error; the check after the loop
        // below tells them apart.
        if (nextElement())
            return fail(QStringLiteral("The “plist” element holds more than one value."));
        // Reads to the end so that a truncated document is caught.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        return value;
    }

    const QString& failureReason() const { return m_failureReason; }

private:
    // Moves to the next start element inside the current one; false at its end.
    bool nextElement()
    {
        // Blank text, comments and the document type are passed over. False can mean the end of
        // the element or an error, so callers that accept the end must ask hasError as well.
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace()) {
                    // Raising an error on the XML reader ends all further reading and lets stray
                    // text be reported the same way as broken XML.
                    m_xml.raiseError(
                        QStringLiteral("Unexpected text “%1”.").arg(m_xml.text().toString().trimmed()));
                    return false;
                }
                break;
            default:
                break;
            }
        }
        return false;
    }

    std::optional<QVariant> fail(const QString& reason)
    {
        // The first reason is kept, and an XML error takes precedence over the caller's reason: a
        // file cut off after a key reports the XML error, not a missing value. Callers pass an
        // empty reason only where the XML reader already has an error.
        if (m_failureReason.isEmpty())
            m_failureReason = m_xml.hasError() ? m_xml.errorString() : reason;
        return std::nullopt;
    }

    std::optional<QString> readText()
    {
        // A child element inside a text element is an error, so markup within a string or a key is
        // refused rather than flattened.
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            return std::nullopt;
        return text;
    }

    // Expects the reader at a start element; leaves it at that element's end.
    std::optional<QVariant> readValue(int depth)
    {
        // The document's own value has depth 0 and each container adds 1, so a value at depth 512
        // is still read and one at 513 is refused.
        if (depth > MaximumDepth)
            return fail(QStringLiteral("The values are nested too deeply."));
        const QString element = m_xml.name().toString();
        if (element == QLatin1String("dict"))
            return readDictionary(depth);
        if (element == QLatin1String("array"))
            return readArray(depth);
        if (element == QLatin1String("true") || element == QLatin1String("false")) {
            // Moves on to the element's end, as the caller expects, and so accepts both the
            // empty-tag form and a start and end tag with nothing between. Text inside raises an
            // error, which the next check picks up.
            if (nextElement())
                return fail(QStringLiteral("“%1” holds an element.").arg(element));
            if (m_xml.hasError())
                return fail({});
            return QVariant(element == QLatin1String("true"));
        }
        // Whatever is left must be a text element. The text is read before the name is checked, so
        // an unknown element with children fails on the child, not on its name.
        const std::optional<QString> text = readText();
        if (!text)
            return fail({});
        // Strings keep their surrounding white space; numbers and dates are trimmed first.
        if (element == QLatin1String("string"))
            return QVariant(*text);
        if (element == QLatin1String("integer"))
            return readInteger(text->trimmed());
        if (element == QLatin1String("real"))
            return readReal(text->trimmed());
        if (element == QLatin1String("date")) {
            // Text without a time zone is taken as local time, then converted to UTC like the
            // rest.
            const QDateTime date = QDateTime::fromString(text->trimmed(), Qt::ISODate);
            if (!date.isValid())
                return fail(QStringLiteral("“%1” is not a date.").arg(*text));
            return QVariant(date.toUTC());
        }
        if (element == QLatin1String("data")) {
            QByteArray base64 = text->toLatin1();
            // Base64 is commonly wrapped and indented in property lists, and the strict decoding
            // below would reject that white space. Other foreign characters stay in and make it
            // fail.
            base64.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
            const auto decoded =
                QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(QStringLiteral("The data is not valid base64."));
            return QVariant(*decoded);
        }
        return fail(QStringLiteral("Unknown element “%1”.").arg(element));
    }

    std::optional<QVariant> readDictionary(int depth)
    {
        QVariantMap map;
        // Each round consumes one key and its value, so the cursor is at a key or at the
        // dictionary's end when the loop asks again.
        while (nextElement()) {
            if (m_xml.name() != QLatin1String("key"))
                return fail(QStringLiteral("A dictionary holds “%1” where a key belongs.").arg(m_xml.name()));
            const std::optional<QString> key = readText();
            if (!key)
                return fail({});
            if (!nextElement())
                return fail(QStringLiteral("The key “%1” has no value.").arg(*key));
            std::optional<QVariant> value = readValue(depth + 1);
            if (!value)
                return std::nullopt;
            // When a key occurs twice, the later value replaces the earlier one.
            map.insert(*key, *value);
        }
        if (m_xml.hasError())
            return fail({});
        return QVariant(map);
    }

    std::optional<QVariant> readArray(int depth)
    {
        QVariantList list;
        while (nextElement()) {
            std::optional<QVariant> value = readValue(depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        // The loop also stops on an XML error; without this check a truncated array would pass as
        // a shorter one.
        if (m_xml.hasError())
            return fail({});
        return QVariant(list);
    }

    std::optional<QVariant> readInteger(const QString& text)
    {
        bool ok = false;
        const qlonglong integer = text.toLongLong(&ok);
        if (ok)
            return QVariant(integer);
        // Only values beyond the signed range get here with success: 9223372036854775808 becomes a
        // qulonglong, whereas 5 comes back as a qlonglong even if it was stored from an unsigned
        // variant.
        const qulonglong large = text.toULongLong(&ok);
        if (ok)
            return QVariant(large);
        return fail(QStringLiteral("“%1” is not an integer.").arg(text));
    }

    std::optional<QVariant> readReal(const QString& text)
    {
        // Accepts the spellings realText writes, and the short forms of infinity besides.
        if (text == QLatin1String("nan"))
            return QVariant(std::nan(""));
        if (text == QLatin1String("+infinity") || text == QLatin1String("inf"))
            return QVariant(INFINITY);
        if (text == QLatin1String("-infinity") || text == QLatin1String("-inf"))
            return QVariant(-INFINITY);
        bool ok = false;
        const double real = text.toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("“%1” is not a number.").arg(text));
        return QVariant(real);
    }

    QXmlStreamReader m_xml;
    QString m_failureReason;
};

// Shared by both reading functions, so that every fault in the content, whether broken XML or an
// unfit value, is reported as Malformed with the reader's reason.
std::optional<QVariant> parse(const QByteArray& data, const QString& path, ErrorPtr* error)
{
    Reader reader(data);
    std::optional<QVariant> value = reader.readDocument();
    if (!value)
        setError(error,
                 makeError(PropertyListErrorCode::Malformed, QStringLiteral("The property list is damaged."),
                           reader.failureReason(), path));
    return value;
}

} // namespace

namespace PropertyList {

// An empty result means failure: a successful one holds at least the XML declaration and the
// “plist” element. writeToFile relies on this.
QByteArray serialize(const QVariant& value, ErrorPtr* error)
{
    QByteArray data;
    QXmlStreamWriter writer(&data);
    writer.setAutoFormatting(true);
    // A negative indent makes Qt indent with tabs, here one for each level.
    writer.setAutoFormattingIndent(-1);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writer.writeStartElement(QStringLiteral("plist"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // Drops the partial document gathered in data; writeValue has already reported the error.
    if (!writeValue(writer, value, error))
        return {};
    writer.writeEndElement();
    writer.writeEndDocument();
    return data;
}

std::optional<QVariant> deserialize(const QByteArray& data, ErrorPtr* error)
{
    return parse(data, {}, error);
}

bool writeToFile(const QVariant& value, const QString& path, ErrorPtr* error)
{
    const QByteArray data = serialize(value, error);
    if (data.isEmpty())
        return false;
    // QSaveFile writes to a temporary file that replaces the target only on commit, so if opening,
    // writing or committing fails, an existing file keeps its old contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        setError(error,
                 makeError(PropertyListErrorCode::WriteFailed,
                           QStringLiteral("The property list couldn't be saved."), file.errorString(), path));
        return false;
    }
    return true;
}

std::optional<QVariant> readFromFile(const QString& path, ErrorPtr* error)
{
    QFile file(path);
    // ReadFailed is for a file that can't be opened; once it is open, problems with its contents
    // come from parse as Malformed.
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error,
                 makeError(PropertyListErrorCode::ReadFailed,
                           QStringLiteral("The property list couldn't be read."), file.errorString(), path));
        return std::nullopt;
    }
    return parse(file.readAll(), path, error);
}

} // namespace PropertyList
