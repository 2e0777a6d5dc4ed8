#pragma once

#include <QString>

// One ref pointing at a commit as the commit's refs list shows it: its type (1 branch, 2 tag,
// 3 remote branch, 4 stash, 5 other), full name and short name.
class VLGitCommitRefDecorator {
public:
    enum class RefType : qint16 { Branch = 1, Tag = 2, RemoteBranch = 3, Stash = 4, Other = 5 };

    explicit VLGitCommitRefDecorator(const QString& fullRefName);

    RefType refType() const { return m_refType; }
    const QString& fullRefName() const { return m_fullRefName; }
    const QString& refName() const { return m_refName; }
    bool isHEAD() const { return m_fullRefName == QLatin1String("HEAD"); }
    // What its badge reads: the short name, but a ref other than HEAD named "HEAD" (a tag, say)
    // keeps its kind, "tags/HEAD", as git shortens it, so that it is not taken for HEAD.
    QString title() const;

    // "HEAD" is a branch named "HEAD"; other names by their prefix.
    static RefType refTypeForFullRefName(const QString& fullRefName);
    static QString refNameForFullRefName(const QString& fullRefName);

    friend bool operator==(const VLGitCommitRefDecorator&, const VLGitCommitRefDecorator&) = default;

private:
    RefType m_refType;
    QString m_fullRefName;
    QString m_refName;
};
