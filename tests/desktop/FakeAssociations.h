/*
 * Plays the desktop's part in association tests: lookups are answered from maps held in memory,
 * and changes go into those maps and into logs. A test fills the maps and sets the switches, runs
 * the registration code, then compares maps and logs with what it expects. The switches throw
 * PlatformError before anything is changed or logged, so a refused call leaves no trace here.
 */
#pragma once
// A scripted desktop for association tests: a MIME table, a defaults table and
// a record of what was set and refreshed. Installed for its lifetime.

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

#include "player/core/Failure.h"
#include "player/desktop/DesktopAssociations.h"

namespace zel::test {

class FakeAssociations final : public IDesktopAssociations {
  public:
    // The destructor hands over nullptr, not the object installed before, so keep one instance
    // alive at a time.
    FakeAssociations() { SetDesktopAssociations(this); }
    ~FakeAssociations() override { SetDesktopAssociations(nullptr); }

    QString MimeTypeForExtension(const QString& extension) override {
        // The lookup is case-sensitive and takes no leading dot: "mp3" is found, ".Mp3" is not. An
        // unknown extension gives an empty string.
        return mimeTypes.value(extension);
    }
    QString DefaultApplication(const QString& mimeType) override {
        if (failReads) throw PlatformError("scripted read failure");
        return defaults.value(mimeType);
    }
    void SetDefaultApplication(const QString& desktopId, const QString& mimeType) override {
        if (refuseDefaults) throw PlatformError("scripted refusal");
        defaults[mimeType] = desktopId;
        setCalls.push_back(mimeType + QStringLiteral("=") + desktopId);
    }
    void RestoreDefaultApplication(const QString& ownId, const QString& mimeType,
                                   const QString& previousId) override {
        if (refuseDefaults) throw PlatformError("scripted refusal");
        // An empty or uninstalled earlier program leaves no key at all. ownId goes into the log
        // alone and is not compared with the current default.
        if (previousId.isEmpty() || uninstalled.contains(previousId))
            defaults.remove(mimeType);
        else
            defaults[mimeType] = previousId;
        restoreCalls.push_back(mimeType + QStringLiteral("=") + ownId + QStringLiteral(">") +
                               previousId);
    }
    void RefreshDatabases(const QString& folder, bool mimeTypesChanged) override {
        refreshedFolders << folder;
        if (mimeTypesChanged) ++mimeRefreshes;
    }

    QMap<QString, QString> mimeTypes{
        {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("wma"), QStringLiteral("audio/x-ms-wma")},
        {QStringLiteral("wmv"), QStringLiteral("video/x-ms-wmv")},
        {QStringLiteral("asf"), QStringLiteral("application/vnd.ms-asf")},
        {QStringLiteral("avi"), QStringLiteral("video/x-msvideo")},
        {QStringLiteral("mpeg"), QStringLiteral("video/mpeg")},
        {QStringLiteral("mpg"), QStringLiteral("video/mpeg")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp")},
    };
    QMap<QString, QString> defaults;
    std::vector<QString> setCalls;
    std::vector<QString> restoreCalls;  // "type=own>previous"
    QStringList uninstalled;            // applications the desktop no longer knows
    QStringList refreshedFolders;
    int mimeRefreshes = 0;
    bool failReads = false;
    bool refuseDefaults = false;
};

}  // namespace zel::test
