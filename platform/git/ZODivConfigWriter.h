#pragma once

#include "ZODivRepository.h"

#include <QString>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Writes one repository's own configuration file (`git config --local`), or, through the static
// call alone, the user's global file; the system file is never touched.
class ZODivConfigWriter {
public:
    explicit ZODivConfigWriter(ZODivRepository repository);

    // `git config --global`: the key then holds this one value in the user's global file.
    static bool setGlobalValueForKey(const QString& value, const QString& key, ErrorPtr* error);
    // Every value of the key goes from the user's global file; a key that is not set is no error.
    static bool removeGlobalValuesForKey(const QString& key, ErrorPtr* error);

    // The key (section.name, or section.subsection.name) then holds this one value.
    bool setValueForKey(const QString& value, const QString& key, ErrorPtr* error) const;
    // One more value of a multi-valued key, after the others.
    bool addValueForKey(const QString& value, const QString& key, ErrorPtr* error) const;
    // Every value of the key goes; a key that is not set is no error.
    bool removeValuesForKey(const QString& key, ErrorPtr* error) const;
    // Values equal to the old text (compared as text, not as a pattern: refspecs hold "+" and "*")
    // become the new one in their place; the others stay. None equal adds the new one.
    bool replaceValueForKey(const QString& oldValue, const QString& newValue, const QString& key,
                            ErrorPtr* error) const;
    // Values equal to the text go, the others stay; none equal is no error.
    bool removeValueForKey(const QString& value, const QString& key, ErrorPtr* error) const;
    // The whole section ("gitflow.branch") goes; a section that is not there is no error.
    bool removeSection(const QString& section, ErrorPtr* error) const;
    // The same for several, with one read of what they hold: their entries (key, value) as they
    // were, in file order, go into `removedEntries` when given.
    bool removeSections(const QStringList& sections, QList<std::pair<QString, QString>>* removedEntries,
                        ErrorPtr* error) const;
    // The sections then hold exactly these entries (key, value), written in this order; a key
    // written without "=" (a null value) comes back as "true", which git reads alike. A failing
    // write puts back what the sections held.
    bool replaceSectionsWithEntries(const QStringList& sections,
                                    const QList<std::pair<QString, QString>>& entries, ErrorPtr* error) const;

private:
    static bool runGlobalConfig(const QStringList& arguments, int acceptedExitStatus, ErrorPtr* error);
    // A non-zero exit status that means "nothing to do" counts as success.
    bool runConfig(const QStringList& arguments, int acceptedExitStatus, ErrorPtr* error) const;

    const ZODivRepository m_repository;
};
