#pragma once

#include "ZODivCommit.h"

#include <QByteArray>
#include <QHash>
#include <functional>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Reads the output of `git log -z` in the format of `format()` chunk by chunk, as the runner
// hands it over, and passes each complete commit on at once. Records are checked field by field,
// so output that is not of this format stops the parse with OutputParse instead of shifting
// fields into one another.
class ZODivCommitStreamParser {
public:
    explicit ZODivCommitStreamParser(std::function<void(const ZODivCommit&)> handler);

    // The "--format=" argument whose output this parser reads.
    static QString format();

    void feed(const QByteArray& chunk);
    // False with the error when a record was malformed or the output ended inside one.
    bool finish(ErrorPtr* error);

private:
    bool parseRecord(const char* begin, const char* end);
    void fail(const QByteArray& record);
    // One value per person, shared by all their commits.
    const ZODivActor* actor(QByteArrayView name, QByteArrayView email);

    std::function<void(const ZODivCommit&)> m_handler;
    QByteArray m_pending; // the start of a record whose end has not arrived yet
    ErrorPtr m_error;
    ZODivCommit::Builder m_builder;
    QHash<QByteArray, const ZODivActor*> m_actors;
};
