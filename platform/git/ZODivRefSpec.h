#pragma once

#include <QString>
#include <optional>

// A refspec handed to fetch, pull or push: "[+]<source>[:<destination>]". Each side is a ref name,
// never an option: a side that begins with "-" is refused, so that nothing typed reaches git as one.
class ZODivRefSpec {
public:
    // None for an empty text, a side beginning with "-", a blank or control character, or more
    // than one ":".
    static std::optional<ZODivRefSpec> refSpecFromString(const QString& string);
    // Whether git takes the text as a remote's fetch or push refspec. git reads a remote's whole
    // list at every fetch or push, so one it refuses stops them all.
    static bool isValidFetchRefSpec(const QString& string);
    static bool isValidPushRefSpec(const QString& string);
    static ZODivRefSpec refSpecWithLocalRefName(const QString& localRefName, const QString& remoteRefName);

    const QString& localRefName() const { return m_localRefName; }
    // Empty when the refspec names no destination.
    const QString& remoteRefName() const { return m_remoteRefName; }
    bool isForced() const { return m_isForced; }
    QString stringValue() const;
    // Where the refspec maps a full ref name, as git does: the same name or one "*" on each side;
    // none when the source does not match or the refspec names no destination.
    std::optional<QString> destinationForSourceRefName(const QString& refName) const;

private:
    QString m_localRefName;
    QString m_remoteRefName;
    bool m_hasDestination = false;
    bool m_isForced = false;
};
