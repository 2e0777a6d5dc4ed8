#pragma once

#include <QString>

// Whether a typed text may be completed at all: not when it holds one of the excluded characters
// (a clone URL's ":/?#.=", for instance). Without excluded characters every text may.
class VLAutocompleteInputValidator {
public:
    void setInput(const QString& input) { m_input = input; }
    const QString& excludedCharacters() const { return m_excludedCharacters; }
    void setExcludedCharacters(const QString& characters) { m_excludedCharacters = characters; }
    bool validate() const;

private:
    QString m_input;
    QString m_excludedCharacters;
};
