/*
 * Makes a header row from plain texts or from ref badges, and boils its kind, title and values
 * down to a hash that equal rows share.
 */
#include "VLHistoryCommitHeaderInfoItem.h"

#include "Assert.h"
#include "VLRefBadgeItem.h"

#include <QCryptographicHash>

VLHistoryCommitHeaderInfoItem::VLHistoryCommitHeaderInfoItem(QString title, QStringList values)
    : m_title(std::move(title))
    , m_type(Type::Text)
    , m_values(std::move(values))
{
    VL_ASSERT(!m_title.isEmpty(), QStringLiteral("Invalid parameter not satisfying: title"));
}

VLHistoryCommitHeaderInfoItem::VLHistoryCommitHeaderInfoItem(QString title,
                                                             QList<std::shared_ptr<VLRefBadgeItem>> refBadgeItems)
    : m_title(std::move(title))
    , m_type(Type::RefBadges)
    , m_refBadgeItems(std::move(refBadgeItems))
{
    VL_ASSERT(!m_title.isEmpty(), QStringLiteral("Invalid parameter not satisfying: title"));
    // Leaves a text for each badge, such as "1/main" for type 1, so that identifier() tells rows
    // with different refs apart.
    for (const auto& item : m_refBadgeItems)
        m_values.append(QStringLiteral("%1/%2").arg(int(item->refType())).arg(item->name()));
}

QString VLHistoryCommitHeaderInfoItem::identifier() const
{
    // One arg() call fills in both title and values, so a "%3" inside a title stays literal.
    const QString key = QStringLiteral("%1:%2:%3").arg(qint64(m_type)).arg(m_title, m_values.join(QChar(0)));
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
}
