/*
 * Sorts a Beanstalk repository's addresses into a clone URL and an SSH address, by the kind of
 * repository and, for Subversion, by the scheme of the address held in sshURL.
 */
#include "VLBeanstalkAPIRepositoryAdapter.h"

QUrl VLBeanstalkAPIRepositoryAdapter::serviceRepositoryCloneURL() const
{
    if (m_repository.isSubversion) {
        const QUrl address(m_repository.sshURL);
        // An svn+ssh address fails this test, and httpURL is returned instead.
        if (address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            return address;
    }
    return m_repository.httpURL;
}

QString VLBeanstalkAPIRepositoryAdapter::serviceRepositorySSHURL() const
{
    if (!m_repository.isSubversion)
        return m_repository.sshURL;
    // An https address gives an empty string here, since serviceRepositoryCloneURL() hands it out.
    const QString scheme = QUrl(m_repository.sshURL).scheme().toLower();
    return scheme == QLatin1String("ssh") || scheme == QLatin1String("svn+ssh") ? m_repository.sshURL
                                                                                : QString();
}
