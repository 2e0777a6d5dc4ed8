#include "HostingAPIUserReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// A service's user as the readers see it: none without a name; counts how often one is read.
struct Person {
    qint64 personID = 0;
    QString name;

    static inline int reads = 0;
    static std::optional<Person> fromJSON(const QJsonObject& object)
    {
        ++reads;
        const QString name = object.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            return std::nullopt;
        return Person{object.value(QLatin1String("id")).toInteger(), name};
    }
};

} // namespace

// One page's authors: a user named again is the one read first, read once; one that could not be
// read (no name) is read again where the answer names it in full; none without an ID stays none.
TEST(HostingAPIUserReader, readsEachUserOfAnAnswerOnceByItsID)
{
    const QJsonArray authors = QJsonDocument::fromJson(R"([
        {"id": 7, "name": "ada"}, {"id": 7, "name": "ada"}, {"id": 8}, {"id": 8, "name": "bob"},
        {}, "not a user", {"id": 7, "name": "ada"}, {"id": 8, "name": "bob"}])")
                                   .array();
    Person::reads = 0;
    HostingAPIUserReader<Person> users;
    QStringList names;
    for (const QJsonValue& author : authors) {
        const std::optional<Person> person = users.userFromJSON(author);
        names.append(person ? QStringLiteral("%1 %2").arg(person->personID).arg(person->name)
                            : QStringLiteral("-"));
    }
    EXPECT_EQ(names, (QStringList{"7 ada", "7 ada", "-", "8 bob", "-", "-", "7 ada", "8 bob"}));
    EXPECT_EQ(Person::reads, 5);
}
