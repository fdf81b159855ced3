// Associations through GIO, the freedesktop implementation the file managers
// use: defaults live in $XDG_CONFIG_HOME/mimeapps.list, written by GIO only.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <memory>

#include "player/core/Failure.h"
#include "player/desktop/DesktopAssociations.h"

namespace zel {
namespace {

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
struct GObjectDeleter {
    void operator()(void* p) const {
        if (p) g_object_unref(p);
    }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;
template <class T>
using GRef = std::unique_ptr<T, GObjectDeleter>;

// GIO notices a new entry in the user's applications folder through a file
// monitor of its own; give it a bounded time to do so.
constexpr int kEntryWaitMs = 6000;

// Only an entry that is on disk in the user's folder is waited for.
GRef<GDesktopAppInfo> waitForEntry(const QByteArray& desktopId) {
    const QString file = QString::fromLocal8Bit(g_get_user_data_dir()) +
                         QStringLiteral("/applications/") + QString::fromUtf8(desktopId);
    const bool onDisk = QFileInfo::exists(file);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        GRef<GDesktopAppInfo> info(g_desktop_app_info_new(desktopId.constData()));
        if (info || !onDisk || clock.elapsed() > kEntryWaitMs) return info;
        QThread::msleep(5);
    }
}

// GIO starts the user's defaults afresh when mimeapps.list cannot be parsed,
// dropping every other application's entries; such a file is left alone.
void requireReadableDefaultsFile() {
    const QByteArray path = QByteArray(g_get_user_config_dir()) + "/mimeapps.list";
    if (!QFileInfo::exists(QString::fromLocal8Bit(path))) return;
    GKeyFile* file = g_key_file_new();
    const gboolean ok = g_key_file_load_from_file(file, path.constData(), G_KEY_FILE_NONE, nullptr);
    g_key_file_free(file);
    if (!ok) throw PlatformError("mimeapps.list cannot be parsed; it is left as it is");
}

// GIO rewrites the defaults file from scratch: a link there becomes a plain
// file (the user's linked dotfile never changes), comment lines go and the
// mode becomes the default one. This keeps what the file was before GIO's
// write and puts GIO's values back into it: through the link, with the
// comments and the mode it had.
class DefaultsFileKeeper {
  public:
    DefaultsFileKeeper() : path_(QByteArray(g_get_user_config_dir()) + "/mimeapps.list") {
        struct stat status {};
        if (::lstat(path_.constData(), &status) != 0) return;
        if (S_ISLNK(status.st_mode)) {
            char target[4096];
            const ssize_t length = ::readlink(path_.constData(), target, sizeof target);
            if (length <= 0 || size_t(length) >= sizeof target) return;
            linkText_ = QByteArray(target, qsizetype(length));
            if (::stat(path_.constData(), &status) != 0 || !S_ISREG(status.st_mode)) return;
            realPath_ = QFileInfo(QFile::decodeName(path_)).canonicalFilePath();
        } else if (S_ISREG(status.st_mode)) {
            realPath_ = QFile::decodeName(path_);
        } else {
            return;
        }
        mode_ = status.st_mode & 07777;
        QFile file(realPath_);
        if (realPath_.isEmpty() || !file.open(QIODevice::ReadOnly))
            realPath_.clear();
        else
            before_ = file.readAll();
    }

    // After GIO's write: its values in the earlier file, where that file was.
    void Restore() const {
        if (realPath_.isEmpty()) return;
        QFile written(QFile::decodeName(path_));
        if (!written.open(QIODevice::ReadOnly)) return;
        const QByteArray merged = Merged(before_, written.readAll());
        written.close();
        if (merged.isEmpty()) return;
        QSaveFile file(realPath_);
        if (!file.open(QIODevice::WriteOnly) || file.write(merged) != merged.size() ||
            !file.commit())
            return;
        ::chmod(QFile::encodeName(realPath_).constData(), mode_);
        if (!linkText_.isEmpty() && ::unlink(path_.constData()) == 0)
            ::symlink(linkText_.constData(), path_.constData());
    }

  private:
    // The earlier file with every value as GIO wrote it: its comments stay,
    // what GIO dropped goes. Empty when either cannot be read.
    static QByteArray Merged(const QByteArray& before, const QByteArray& after) {
        std::unique_ptr<GKeyFile, void (*)(GKeyFile*)> kept(g_key_file_new(), g_key_file_free);
        std::unique_ptr<GKeyFile, void (*)(GKeyFile*)> gio(g_key_file_new(), g_key_file_free);
        const auto flags = GKeyFileFlags(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);
        if (!g_key_file_load_from_data(kept.get(), before.constData(), gsize(before.size()), flags,
                                       nullptr) ||
            !g_key_file_load_from_data(gio.get(), after.constData(), gsize(after.size()),
                                       G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
            return {};
        gchar** oldGroups = g_key_file_get_groups(kept.get(), nullptr);
        for (gchar** group = oldGroups; *group; ++group) {
            if (!g_key_file_has_group(gio.get(), *group)) {
                g_key_file_remove_group(kept.get(), *group, nullptr);
                continue;
            }
            gchar** keys = g_key_file_get_keys(kept.get(), *group, nullptr, nullptr);
            for (gchar** key = keys; key && *key; ++key) {
                if (!g_key_file_has_key(gio.get(), *group, *key, nullptr))
                    g_key_file_remove_key(kept.get(), *group, *key, nullptr);
            }
            g_strfreev(keys);
        }
        g_strfreev(oldGroups);
        gchar** groups = g_key_file_get_groups(gio.get(), nullptr);
        for (gchar** group = groups; *group; ++group) {
            gchar** keys = g_key_file_get_keys(gio.get(), *group, nullptr, nullptr);
            for (gchar** key = keys; key && *key; ++key) {
                GText value(g_key_file_get_value(gio.get(), *group, *key, nullptr));
                if (value) g_key_file_set_value(kept.get(), *group, *key, value.get());
            }
            g_strfreev(keys);
        }
        g_strfreev(groups);
        gsize length = 0;
        GText data(g_key_file_to_data(kept.get(), &length, nullptr));
        return data ? QByteArray(data.get(), qsizetype(length)) : QByteArray();
    }

    QByteArray path_;
    QByteArray linkText_;  // the link as written, when the file is one
    QString realPath_;     // the regular file holding the defaults
    mode_t mode_ = 0600;
    QByteArray before_;
};

// Runs a refresh tool with an argument list; a missing tool is no error.
void runTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) process.kill();
    process.waitForFinished(1000);
}

class GioDesktopAssociations final : public IDesktopAssociations {
  public:
    QString MimeTypeForExtension(const QString& extension) override {
        const QByteArray name = "file." + extension.toUtf8();
        gboolean uncertain = FALSE;
        GText type(g_content_type_guess(name.constData(), nullptr, 0, &uncertain));
        if (!type || uncertain || g_content_type_is_unknown(type.get())) return {};
        GText mime(g_content_type_get_mime_type(type.get()));
        return mime ? QString::fromUtf8(mime.get()) : QString();
    }

    QString DefaultApplication(const QString& mimeType) override {
        GRef<GAppInfo> app(g_app_info_get_default_for_type(mimeType.toUtf8().constData(), FALSE));
        if (!app) return {};
        const char* id = g_app_info_get_id(app.get());
        return id ? QString::fromUtf8(id) : QString();
    }

    void SetDefaultApplication(const QString& desktopId, const QString& mimeType) override {
        requireReadableDefaultsFile();
        GRef<GDesktopAppInfo> info = waitForEntry(desktopId.toUtf8());
        if (!info) throw PlatformError("the desktop does not know the entry");
        GError* error = nullptr;
        const DefaultsFileKeeper keeper;
        if (!g_app_info_set_as_default_for_type(G_APP_INFO(info.get()),
                                                mimeType.toUtf8().constData(), &error)) {
            const std::string message = error ? error->message : "the default was refused";
            g_clear_error(&error);
            throw PlatformError(message);
        }
        keeper.Restore();
    }

    void RestoreDefaultApplication(const QString& ownId, const QString& mimeType,
                                   const QString& previousId) override {
        requireReadableDefaultsFile();
        const QByteArray type = mimeType.toUtf8();
        GRef<GDesktopAppInfo> own(g_desktop_app_info_new(ownId.toUtf8().constData()));
        GRef<GDesktopAppInfo> previous(
            previousId.isEmpty() ? nullptr
                                 : g_desktop_app_info_new(previousId.toUtf8().constData()));
        const DefaultsFileKeeper keeper;
        GError* error = nullptr;
        // The player's entry leaves the type's added associations (GIO notes
        // it as removed, which a later association takes back), then the
        // earlier default comes back; without one the type's lines go.
        if (own) g_app_info_remove_supports_type(G_APP_INFO(own.get()), type.constData(), nullptr);
        const bool done = previous ? g_app_info_set_as_default_for_type(G_APP_INFO(previous.get()),
                                                                        type.constData(), &error)
                                   : (g_app_info_reset_type_associations(type.constData()), true);
        if (!done) {
            const std::string message = error ? error->message : "the default was refused";
            g_clear_error(&error);
            throw PlatformError(message);
        }
        keeper.Restore();
    }

    void RefreshDatabases(const QString& userDataFolder, bool mimeTypesChanged) override {
        const QString applications = userDataFolder + QStringLiteral("/applications");
        if (QFileInfo(applications).isDir())
            runTool(QStringLiteral("update-desktop-database"),
                    {QStringLiteral("-q"), applications});
        const QString mime = userDataFolder + QStringLiteral("/mime");
        if (mimeTypesChanged && QFileInfo(mime + QStringLiteral("/packages")).isDir())
            runTool(QStringLiteral("update-mime-database"), {mime});
    }
};

IDesktopAssociations*& installed() {
    static IDesktopAssociations* current = nullptr;
    return current;
}

}  // namespace

IDesktopAssociations& DesktopAssociations() {
    static GioDesktopAssociations gio;
    return installed() ? *installed() : gio;
}

void SetDesktopAssociations(IDesktopAssociations* associations) {
    installed() = associations;
}

}  // namespace zel
