#pragma once

#include <QString>
#include <functional>

// Whether a host can be reached now: the system's network state where a backend knows it (a
// container has none, and counts as connected), then a lookup of the host's name.
class KDNetworkReachability {
public:
    using CompletionHandler = std::function<void(bool reachable)>;
    using Checker = std::function<void(const QString& host, CompletionHandler completionHandler)>;

    // Main thread; the handler runs on the main thread, later.
    static void checkNetworkReachabilityForHost(const QString& host, CompletionHandler completionHandler);
    // The same for the host of an ssh URL, which the user's ssh configuration may name otherwise (an
    // alias's HostName) or reach through another host (ProxyJump, ProxyCommand: counted reachable,
    // as only that host could tell). ssh -G says, connecting nowhere.
    static void checkNetworkReachabilityForSSHHost(const QString& host, CompletionHandler completionHandler);
    // Answers for hosts of a test's own; none restores the system's answer.
    static void setChecker(Checker checker);
};
