#pragma once
// Hands an address (web page, mail, file) to the desktop's default program for
// it. Only the desktop's launcher sees the address: no shell is involved.

#include <QString>
#include <functional>

namespace zel {

enum class UriLaunchOutcome {
    Opened,     // the desktop took it
    NoHandler,  // no program is associated with that kind of address
    Failed,     // anything else went wrong
};

UriLaunchOutcome LaunchUri(const QString& uri);

// Tests replace the desktop's launcher; an empty function restores it.
using UriLauncher = std::function<UriLaunchOutcome(const QString&)>;
void SetUriLauncher(UriLauncher launcher);

}  // namespace zel
