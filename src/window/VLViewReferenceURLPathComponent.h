#pragma once

#include <QString>

// One component of a route's URL pattern: static ("repository"), dynamic (":repositoryIdentifier",
// one URL component) or globbing ("*filePath", every remaining component).
class VLViewReferenceURLPathComponent {
public:
    enum class Type { Static = 0, Dynamic = 1, Globbing = 2 };

    explicit VLViewReferenceURLPathComponent(const QString& name);

    const QString& name() const { return m_name; }
    Type type() const { return m_type; }
    bool isStaticPathComponent() const { return m_type == Type::Static; }
    bool isDynamicPathComponent() const { return m_type == Type::Dynamic; }
    bool isGlobbingPathComponent() const { return m_type == Type::Globbing; }
    // The name without its first character; empty for a static component.
    QString argumentName() const;

private:
    QString m_name;
    Type m_type;
};
