#pragma once
// The desktop's side of file-type associations: which MIME type an extension
// has and which application opens a MIME type by default. The desktop's own
// implementation goes through GIO (the freedesktop associations every Linux
// desktop reads); tests install a scripted one.

#include <QString>

namespace zel {

class IDesktopAssociations {
  public:
    virtual ~IDesktopAssociations() = default;

    // The MIME type the desktop's database gives a file named "*.<extension>";
    // empty when the database does not know the extension or is not sure of it.
    virtual QString MimeTypeForExtension(const QString& extension) = 0;

    // The desktop id ("name.desktop") of the application that opens
    // `mimeType` by default; empty when there is none.
    virtual QString DefaultApplication(const QString& mimeType) = 0;

    // Makes the installed desktop entry `desktopId` the default for
    // `mimeType`. Throws PlatformError when the desktop refuses.
    virtual void SetDefaultApplication(const QString& desktopId, const QString& mimeType) = 0;

    // `ownId` gives `mimeType` up: `previousId` becomes its default again, or,
    // when that is empty or no longer installed, the user's own choices for
    // the type are cleared so that the desktop's default applies. Throws
    // PlatformError when the desktop refuses.
    virtual void RestoreDefaultApplication(const QString& ownId, const QString& mimeType,
                                           const QString& previousId) = 0;

    // Refreshes the desktop's caches of the user's entries and MIME types
    // below `userDataFolder` ($XDG_DATA_HOME).
    virtual void RefreshDatabases(const QString& userDataFolder, bool mimeTypesChanged) = 0;
};

// The associations in use: GIO's unless a test installed another one.
IDesktopAssociations& DesktopAssociations();
// Installs `associations` (tests); nullptr restores the desktop's own.
void SetDesktopAssociations(IDesktopAssociations* associations);

}  // namespace zel
