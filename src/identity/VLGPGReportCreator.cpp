/*
 * Collects what is known of the gpg setup into one nested map under "gpg". createReport() takes
 * the executables from the two binary managers, the key records from the main context and the
 * signing settings from the global Git configuration, then runs the default gpgconf for its
 * program check. Where a default executable, the context or the key fetch yields nothing, its
 * entry is left out or its list stays empty, and the rest is still reported.
 */
#include "VLGPGReportCreator.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGConfBinary.h"
#include "VLGPGConfBinaryManager.h"
#include "VLGPGConfCommand.h"
#include "VLGPGKey.h"
#include "VLGitGPGConfig.h"
#include "VLGitUser.h"

namespace {

// A missing version becomes an empty string, so both entries are present for every executable.
QVariantMap executableDictionary(const QString& path, const std::optional<QString>& version)
{
    return {{QStringLiteral("path"), path}, {QStringLiteral("version"), version.value_or(QString())}};
}

QVariantMap gpgDictionary(const VLGPGBinary& binary)
{
    return executableDictionary(binary.path(), binary.gpgBinaryVersion());
}

QVariantMap gpgConfDictionary(const VLGPGConfBinary& binary)
{
    return executableDictionary(binary.path(), binary.gpgConfBinaryVersion());
}

// Names and e-mails stay out of a report that the user sends: only whether they are there.
QVariantMap obfuscatedKeyDictionary(const VLGPGKey& key)
{
    return {{QStringLiteral("username"), key.username().isEmpty() ? QStringLiteral("Username Missing")
                                                                  : QStringLiteral("Username Configured")},
            {QStringLiteral("email"),
             key.email().isEmpty() ? QStringLiteral("Email Missing") : QStringLiteral("Email Configured")},
            {QStringLiteral("fingerprint"), key.fingerprint()}};
}

} // namespace

QVariantMap VLGPGReportCreator::gpgGitConfigDictionaryRepresentation()
{
    QVariantMap values;
    const auto config = VLGitGPGConfig::globalConfig();
    // Present in every result, and false when there is no global configuration; the two entries
    // below appear only with a non-empty value.
    values.insert(QStringLiteral("signingEnabled"), config && config->isSigningEnabled());
    if (config && !config->programPath().isEmpty())
        values.insert(QStringLiteral("gpgProgram"), config->programPath());
    const auto user = VLGitUser::globalUser();
    if (user && !user->gpgKeyFingerprint().isEmpty())
        values.insert(QStringLiteral("gpgKey"), user->gpgKeyFingerprint());
    return values;
}

QVariantMap VLGPGReportCreator::createReport() const
{
    VL_ASSERT_MAIN_THREAD();
    const auto& gpgBinaries = VLGPGBinaryManager::sharedManager();
    const auto& gpgConfBinaries = VLGPGConfBinaryManager::sharedManager();
    QVariantMap section;
    QVariantList gpgList;
    for (const auto& binary : gpgBinaries.allGPGBinaries())
        gpgList.append(gpgDictionary(*binary));
    // Inserted only after the loop, because the map holds its own copy and would miss later
    // additions.
    section.insert(QStringLiteral("gpgBinaries"), gpgList);
    QVariantList gpgConfList;
    for (const auto& binary : gpgConfBinaries.allGPGConfBinaries())
        gpgConfList.append(gpgConfDictionary(*binary));
    section.insert(QStringLiteral("gpgConfBinaries"), gpgConfList);
    if (const auto binary = gpgBinaries.defaultGPGBinary())
        section.insert(QStringLiteral("defaultGPGBinary"), gpgDictionary(*binary));
    // Kept in a variable for two uses: the default's entry here and the program check at the end.
    const auto gpgConf = gpgConfBinaries.defaultGPGConfBinary();
    if (gpgConf)
        section.insert(QStringLiteral("defaultGPGConfBinary"), gpgConfDictionary(*gpgConf));
    QVariantList keys;
    if (const auto context = ManagedObjectContext::mainContext()) {
        // A failed fetch reads like an empty store: no error is collected and the list stays
        // empty.
        for (const auto& key : VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*context, nullptr)
                                   .value_or(QList<std::shared_ptr<VLGPGKey>>()))
            keys.append(obfuscatedKeyDictionary(*key));
    }
    section.insert(QStringLiteral("gpgKeys"), keys);
    section.insert(QStringLiteral("gpgGitConfig"), gpgGitConfigDictionaryRepresentation());
    QVariantList programs;
    if (gpgConf) {
        VLGPGConfCommand check(gpgConf->path());
        // Has to run before the descriptions are read, as they come from this check.
        check.start();
        for (const VLGPGProgramDescription& program : check.gpgProgramDescriptions())
            programs.append(program.dictionaryRepresentation());
    }
    // Inserted even without a default gpgconf, then as an empty list.
    section.insert(QStringLiteral("gpgPrograms"), programs);
    return {{QStringLiteral("gpg"), section}};
}
