#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A GNUPGHOME of the test's own, set for the process while it lives (the last one made wins); its
// agent is ended with it. Its own gpg runs always use it.
// Keys are made the quick way (ed25519, no passphrase unless given), also those gpg makes with its
// default algorithm.
class TemporaryGPGHome {
public:
    TemporaryGPGHome();
    ~TemporaryGPGHome();
    TemporaryGPGHome(const TemporaryGPGHome&) = delete;
    TemporaryGPGHome& operator=(const TemporaryGPGHome&) = delete;

    QString path() const { return m_dir.path(); }
    // Runs gpg in batch mode; fails the current test on a non-zero exit.
    QByteArray gpg(const QStringList& arguments, const QByteArray& input = {}) const;
    // "Name <email>"; answers the new key's fingerprint.
    QString makeKey(const QString& userID, const QString& expiry = QStringLiteral("never"),
                    const QString& usage = QStringLiteral("sign")) const;
    QString gpgPath() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
};
