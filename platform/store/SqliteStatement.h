#pragma once

#include "ModelDescription.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QUtf8StringView>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement; values are always bound, never spliced into the text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return m_statement != nullptr; }

    // Binds from index 1 on; an ObjectID binds its primary key, a date its milliseconds since the epoch.
    void bind(const QVariantList& values);
    // Binds one value in place; a statement whose every parameter is bound again needs no clearing.
    void bindValue(int index, const QVariant& value);
    void bindInteger(int index, qint64 value);
    // UTF-8 text bound without a copy: the bytes must stay until the parameter is bound again.
    void bindText(int index, const QByteArray& utf8);
    // The next row: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Runs to the end; true when it finished without error. Then lets go of the large texts and
    // blobs bound, unbinding their parameters; small ones keep their room for the next binding.
    bool run();
    void reset();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The column's text as SQLite holds it, valid until the next step.
    QUtf8StringView utf8(int column) const;
    QVariant value(int column, AttributeType type) const;

private:
    // Bound texts and blobs, kept until their parameter is bound again, so that SQLite need not copy them.
    void hold(int index, QByteArray bytes);
    // The text in UTF-8, written into the room its parameter kept from its last binding.
    void bindString(int index, QStringView text);
    void releaseLargeBindings();

    // Large: beyond what a name, a URL or a short message takes.
    static constexpr qsizetype LargeBinding = 1024;

    sqlite3_stmt* m_statement = nullptr;
    std::vector<QByteArray> m_held;
    bool m_holdsLargeBinding = false; // one of m_held is over LargeBinding
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};
