// Associations through GIO, the freedesktop implementation the file managers
// use: defaults live in $XDG_CONFIG_HOME/mimeapps.list, written by GIO only.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <memory>

#include "player/desktop/DesktopAssociations.h"
#include "player/core/Failure.h"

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
        if (!type || g_content_type_is_unknown(type.get())) return {};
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
        if (!g_app_info_set_as_default_for_type(G_APP_INFO(info.get()),
                                                mimeType.toUtf8().constData(), &error)) {
            const std::string message = error ? error->message : "the default was refused";
            g_clear_error(&error);
            throw PlatformError(message);
        }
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
