// Writes the file-kind icons next to the player's executable: <kind>.ico with
// the usual sizes, and <kind>.png at 128 pixels for the desktop entries.
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "player/desktop/DesktopIcons.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (zel::KindIcon kind :
         {zel::KindIcon::Audio, zel::KindIcon::Video, zel::KindIcon::Playlist}) {
        std::vector<QImage> pictures;
        for (int size : {16, 24, 32, 48, 64, 128})
            pictures.push_back(zel::DrawKindIcon(kind, size));
        QFile ico(folder.filePath(zel::KindIconName(kind) + QStringLiteral(".ico")));
        if (!ico.open(QIODevice::WriteOnly) || ico.write(zel::IcoFileBytes(pictures)) < 0) return 1;
        if (!zel::DrawKindIcon(kind, 128).save(
                folder.filePath(zel::KindIconName(kind) + QStringLiteral(".png"))))
            return 1;
    }
    return 0;
}
