#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <optional>

// How a contributor suggestion ("Name <e-mail>") is drawn in the History's popup: the name in the
// text colour and the last part in angle brackets, the address, in the fainter one. A text the
// expression does not match (a bare name) and a selected row are drawn plain. Main thread.
class VLGitContributorFormatter {
public:
    // A part of the trimmed text, by position.
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        bool isAddress = false;

        bool operator==(const Run& other) const = default;
    };

    VLGitContributorFormatter();
    virtual ~VLGitContributorFormatter();

    bool rowIsSelected() const { return m_rowIsSelected; }
    void setRowIsSelected(bool rowIsSelected) { m_rowIsSelected = rowIsSelected; }

    // A string without white space around it; none for anything else.
    static std::optional<QString> stringForObjectValue(const QVariant& value);
    // The name's and the address's parts of that string; none to draw it plain.
    std::optional<QList<Run>> attributedStringForObjectValue(const QVariant& value) const;

protected:
    explicit VLGitContributorFormatter(const QRegularExpression& expression);

private:
    const QRegularExpression& m_expression;
    bool m_rowIsSelected = false;
};
