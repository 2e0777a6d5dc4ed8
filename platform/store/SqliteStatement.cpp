/*
 * Takes a prepared statement through binding, stepping, reading columns and resetting. Strings and
 * blobs are bound by pointer into m_held, one slot per parameter, so a slot's bytes may change
 * only together with its binding. run() suits statements whose rows nobody reads and resets by
 * itself; a caller of step() reads columns between steps and calls reset() before binding single
 * values again. Parameter indexes start at 1, column indexes at 0.
 */
#include "SqliteStatement.h"

#include "ObjectID.h"

#include <QDateTime>
#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    // Empty SQL prepares with SQLITE_OK but yields no statement, so isValid() is false then too.
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_statement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        return;
    }
    // Parameter n owns slot n - 1. The vector keeps this size from here on.
    m_held.resize(std::size_t(sqlite3_bind_parameter_count(m_statement)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(const QVariantList& values)
{
    // SQLite refuses to bind while a statement is mid-run, so the reset comes first. Clearing
    // makes parameters past the end of the list NULL: with three parameters and two values, the
    // third is NULL rather than its previous value.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    for (int i = 0; i < values.size(); ++i)
        bindValue(i + 1, values[i]);
}

void SqliteStatement::bindValue(int index, const QVariant& value)
{
    // A save binds every value of thousands of rows: the common types are read in place, without
    // QVariant's conversions. For them, none a pointer, a null variant is one without a value, which
    // the variant tells without a call into the library.
    // The type read from the variant's own data, inline: QVariant::typeId() is a call into the library.
    const QVariant::DataPtr& data = value.data_ptr();
    const int type = data.typeId();
    const bool isNull = type == QMetaType::UnknownType || data.is_null;
    if (isNull) {
        sqlite3_bind_null(m_statement, index);
        return;
    }
    switch (type) {
    case QMetaType::QString:
        bindString(index, *static_cast<const QString*>(value.constData()));
        return;
    case QMetaType::LongLong:
        sqlite3_bind_int64(m_statement, index, *static_cast<const qlonglong*>(value.constData()));
        return;
    case QMetaType::Bool:
        sqlite3_bind_int64(m_statement, index, *static_cast<const bool*>(value.constData()) ? 1 : 0);
        return;
    case QMetaType::QDateTime: {
        sqlite3_bind_int64(m_statement, index,
                           static_cast<const QDateTime*>(value.constData())->toMSecsSinceEpoch());
        return;
    }
    default:
        break;
    }
    // The id is assigned at run time, so it cannot be a case label above.
    static const int objectIDType = qMetaTypeId<ObjectID>();
    if (type == objectIDType) {
        sqlite3_bind_int64(m_statement, index, static_cast<const ObjectID*>(value.constData())->primaryKey());
        return;
    }
    // Catches a variant that holds a null pointer, which the inline test above does not see.
    if (value.isNull()) {
        sqlite3_bind_null(m_statement, index);
        return;
    }
    switch (type) {
    case QMetaType::QByteArray: {
        // Shares the variant's bytes. Moving the array into its slot leaves the bytes where they
        // are, so the pointer given to SQLite stays good; binding first also replaces the old
        // pointer before hold() drops the old bytes.
        QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_STATIC);
        hold(index, std::move(bytes));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_statement, index, value.toDouble());
        break;
    default:
        sqlite3_bind_int64(m_statement, index, value.toLongLong());
    }
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bindText(int index, const QByteArray& utf8)
{
    sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC,
                        SQLITE_UTF8);
}

void SqliteStatement::bindString(int index, QStringView text)
{
    // Without a slot, as after a failed prepare, the bytes die with this scope, hence
    // SQLITE_TRANSIENT.
    if (index < 1 || index > int(m_held.size())) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    // A save binds thousands of texts: each goes into the room the parameter's last text left,
    // rather than into an allocation of its own.
    QByteArray& room = m_held[std::size_t(index) - 1];
    // An upper bound for the encoded text, not its length; the length is known only after
    // encoding, as end - start. Room of 40 bytes grows to 80 when 50 are needed, and to 200 when
    // 200 are.
    const qsizetype needed = m_encoder.requiredSpace(text.size());
    if (room.size() < needed)
        room.resize(qMax(needed, 2 * room.size()));
    char* start = room.data();
    const char* end = m_encoder.appendToBuffer(start, text);
    // Judged by the room, not the text, since the room is what stays allocated.
    m_holdsLargeBinding = m_holdsLargeBinding || room.size() > LargeBinding;
    sqlite3_bind_text64(m_statement, index, start, sqlite3_uint64(end - start), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::releaseLargeBindings()
{
    // A statement of 64 rows has over a thousand parameters, mostly of small texts: they are looked
    // through only when one of them took more room.
    if (!m_holdsLargeBinding)
        return;
    m_holdsLargeBinding = false;
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        if (m_held[i].size() > LargeBinding) {
            // Unbound before its bytes are freed, or SQLite would keep a pointer to freed memory.
            sqlite3_bind_null(m_statement, int(i) + 1);
            m_held[i] = QByteArray();
        }
    }
}

void SqliteStatement::hold(int index, QByteArray bytes)
{
    if (index < 1 || index > int(m_held.size()))
        return;
    m_held[std::size_t(index) - 1] = std::move(bytes);
    m_holdsLargeBinding = m_holdsLargeBinding || m_held[std::size_t(index) - 1].size() > LargeBinding;
}

int SqliteStatement::step()
{
    return sqlite3_step(m_statement);
}

bool SqliteStatement::run()
{
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW)
        result = sqlite3_step(m_statement);
    // Must precede releaseLargeBindings(), whose unbinding SQLite rejects on a statement still
    // running. The outcome is already in result, so an error from stepping is still reported.
    sqlite3_reset(m_statement);
    // A statement that writes dozens of rows would otherwise keep their large bodies until its next use.
    releaseLargeBindings();
    return result == SQLITE_DONE;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its size: the fetch may convert the value to UTF-8, and the byte
    // count has to be that of the converted text. A NULL column gives a null pointer and so a null
    // string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
}

QUtf8StringView SqliteStatement::utf8(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return data ? QUtf8StringView(data, sqlite3_column_bytes(m_statement, column)) : QUtf8StringView();
}

QVariant SqliteStatement::value(int column, AttributeType type) const
{
    // SQLite reads NULL as 0 in a numeric column, so it is told apart here and becomes an invalid
    // variant.
    if (isNull(column))
        return {};
    switch (type) {
    case AttributeType::String:
        return text(column);
    case AttributeType::Integer:
        return QVariant(integer(column));
    case AttributeType::Double:
        return QVariant(sqlite3_column_double(m_statement, column));
    case AttributeType::Boolean:
        return QVariant(integer(column) != 0);
    case AttributeType::Date:
        // Reverses the binding of dates: 1000 comes back as one second past the epoch, in UTC.
        return QVariant(QDateTime::fromMSecsSinceEpoch(integer(column), Qt::UTC));
    case AttributeType::Binary: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        // A zero-length blob arrives as a null pointer with size 0, giving an empty array in a
        // valid variant, unlike NULL.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_statement, column)));
    }
    }
    return {};
}
