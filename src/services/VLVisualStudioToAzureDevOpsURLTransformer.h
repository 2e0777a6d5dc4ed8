#pragma once

#include <QUrl>

// Between an Azure DevOps repository URL under an organisation's legacy host
// ("https://org.visualstudio.com/project/_git/repo") and the same under the current host
// ("https://dev.azure.com/org/project/_git/repo"), so that a remote written either way finds its
// repository. The user stays; port, query and fragment go. An empty URL for anything else.
class VLVisualStudioToAzureDevOpsURLTransformer {
public:
    // Only a host of at most three labels under the legacy domain ("org.visualstudio.com").
    static QUrl transformedURL(const QUrl& legacyURL);
    // Only a URL of the current host whose path names an organisation.
    static QUrl reverseTransformedURL(const QUrl& currentURL);
};
