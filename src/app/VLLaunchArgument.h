#pragma once

#include <QString>
#include <QUrl>

// One argument of a launch, decoded where it enters: a URL of the application's schemes, a local
// folder or theme file (a path, relative ones taken from the working directory, or a file: URL of
// this computer), or refused with a reason the user can read.
class VLLaunchArgument {
public:
    enum class Kind { ApplicationURL, Folder, ThemeFile, Refused };

    static VLLaunchArgument argumentWithText(const QString& argument, const QString& workingDirectory);
    // An argument whose bytes are not UTF-8 text: Qt cannot name such a file without changing it.
    static VLLaunchArgument undecodableArgument(const QString& decodedArgument);

    Kind kind() const { return m_kind; }
    // The application URL, or the folder's or theme file's file URL.
    const QUrl& url() const { return m_url; }
    const QString& refusal() const;
    // What a second launch hands on: the URL as given, or the absolute path.
    QString forwardedText() const;

private:
    VLLaunchArgument(Kind kind, QUrl url, QString text);
    static VLLaunchArgument folder(const QString& path, const QString& argument);
    static VLLaunchArgument refused(const QString& refusal);

    Kind m_kind;
    QUrl m_url;
    QString m_text; // the URL as given, or the reason of a refusal
};
