/*
 * Runs the open and save dialogs and translates between the callers' text formats and Qt's lists.
 * Show packs the object's properties into one FileDialogRequest, converting the filter text with
 * QtFilterList, and writes the answer back into the same properties. Several chosen paths are
 * folded into one NUL-separated string by SelectionText, and SelectedPaths unfolds such a string
 * again, so the two have to agree on the format. When no initial folder is set, DialogStartFolder
 * chooses one from the last folder used and the kind of files the first filter names.
 */
#include "player/dialogs/Cmdlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

#include "player/core/Functions.h"
#include "player/core/MediaKinds.h"
#include "player/core/Modal.h"

namespace zel {
namespace {

constexpr QChar kNul = u'\0';

// "All Files (*.*)" with NUL separators and a final double NUL.
const QString kDefaultFilter =
    QStringLiteral("All Files (*.*)") + kNul + QStringLiteral("*.*") + kNul + kNul;

// The descriptions of the player's filters, shown in the user's language
// (the filter texts themselves are built before any catalogue is loaded).
[[maybe_unused]] constexpr const char* kFilterDescriptions[] = {
    QT_TRANSLATE_NOOP("Cmdlg", "All Files"),
    QT_TRANSLATE_NOOP("Cmdlg", "All files"),
    QT_TRANSLATE_NOOP("Cmdlg", "All Supported Types"),
    QT_TRANSLATE_NOOP("Cmdlg", "Audio"),
    QT_TRANSLATE_NOOP("Cmdlg", "Movies"),
    QT_TRANSLATE_NOOP("Cmdlg", "Pictures"),
    QT_TRANSLATE_NOOP("Cmdlg", "PlayLists"),
    QT_TRANSLATE_NOOP("Cmdlg", "M3U PlayLists"),
    QT_TRANSLATE_NOOP("Cmdlg", "M3U8 PlayLists"),
    QT_TRANSLATE_NOOP("Cmdlg", "All Pictures"),
};

// The description without a trailing "(...)" of its own.
QString BareDescription(const QString& description) {
    // Only the last group is matched, because the pattern allows no nested parentheses: "Audio
    // (*.wav)" becomes "Audio", while "A (b) (c)" becomes "A (b)".
    static const QRegularExpression trailingParens(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString bare = description;
    bare.remove(trailingParens);
    return bare.trimmed();
}

QStringList Patterns(const QString& patternList) {
    QStringList patterns;
    for (const QString& part : patternList.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        // Names on this platform need not have an extension.
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns;
}

// The folder of a chosen file as the result names it: without a final
// separator, except for the root.
QString FolderForSelection(const QString& path) {
    QString folder = FolderFromPath(path);
    if (folder.size() > 1 && folder.endsWith(kPathSeparator)) folder.chop(1);
    return folder;
}

}  // namespace

QStringList QtFilterList(const QString& filterText) {
    QString text = filterText;
    text.replace(kNul, u'|');
    const QStringList parts = text.split(u'|');
    QStringList filters;
    // Reads two parts at a time and needs both. The default filter splits into its description,
    // "*.*" and two empty parts from the closing NULs; that second pair has no patterns and is
    // skipped, leaving "All Files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = Patterns(parts.at(i + 1));
        if (patterns.isEmpty()) continue;
        // The description is looked up without its parentheses, since the catalogue keys listed
        // above have none; a text without a translation comes back unchanged.
        QString description =
            QCoreApplication::translate("Cmdlg", BareDescription(parts.at(i)).toUtf8().constData());
        if (description.isEmpty()) description = patterns.join(u' ');
        filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

// Only the first path's folder is kept, so several paths must share one folder. "/m/a.mp3" and
// "/m/b.mp3" become "/m", "a.mp3" and "b.mp3", each followed by a NUL, with one more NUL at the
// end.
QString SelectionText(const QStringList& chosenPaths) {
    if (chosenPaths.isEmpty()) return QString();
    if (chosenPaths.size() == 1) return chosenPaths.front();
    QString text = FolderForSelection(chosenPaths.front()) + kNul;
    for (const QString& path : chosenPaths) text += FileNameFromPath(path) + kNul;
    return text + kNul;
}

Cmdlg::Cmdlg() : filter_(kDefaultFilter), dialogTitle_(QCoreApplication::applicationDirPath()) {}

QString Cmdlg::TrimNull(const QString& text) {
    const qsizetype nul = text.indexOf(kNul);
    return nul < 0 ? text : text.left(nul);
}

void Cmdlg::ShowOpen() {
    Show(false);
}

void Cmdlg::ShowSave() {
    Show(true);
}

// A dialog that cannot be shown counts as cancelled.
void Cmdlg::Show(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.multiple = !save && (flags_ & kAllowMultiSelect) != 0;
    request.keepLinks = (flags_ & kNoDereferenceLinks) != 0;
    request.title = dialogTitle_;
    request.filters = QtFilterList(filter_);
    request.initialFolder =
        initDir_.isEmpty() ? DialogStartFolder(lastFolder_, request.filters, DesktopUserFolders())
                           : initDir_;
    // After a multiple selection the stored name is still the folder, a NUL and the names; cutting
    // at the first NUL proposes only the folder.
    request.proposedName = TrimNull(fileName_);
    // Turns the 1-based index into a 0-based one. A negative value, which SetFilterIndex lets
    // through, is raised to 1 first and so selects entry 0.
    request.filterIndex = std::max(filterIndex_, 1) - 1;
    request.defaultSuffix = defaultExtension_;
    request.owner = owner_;

    QStringList chosen;
    try {
        chosen = ShowFileDialog(request);
    } catch (...) {
        chosen.clear();
    }
    // A cancel clears the name and title but keeps lastFolder_, so the next dialog can still start
    // there.
    if (chosen.isEmpty()) {
        fileName_.clear();
        fileTitle_.clear();
        cancelPressed_ = true;
        return;
    }
    if (!request.multiple) chosen = chosen.mid(0, 1);
    fileName_ = request.multiple ? SelectionText(chosen) : chosen.front();
    // With several files the title is that of the first one. The folder is remembered after saving
    // as well as after opening.
    fileTitle_ = QFileInfo(chosen.front()).fileName();
    lastFolder_ = QFileInfo(chosen.front()).absolutePath();
    cancelPressed_ = false;
}

UserFolders DesktopUserFolders() {
    auto folder = [](QStandardPaths::StandardLocation location) {
        const QStringList found = QStandardPaths::standardLocations(location);
        return found.isEmpty() ? QString() : found.front();
    };
    return {folder(QStandardPaths::MusicLocation), folder(QStandardPaths::MoviesLocation),
            folder(QStandardPaths::PicturesLocation), QDir::homePath()};
}

namespace {

enum class DialogKind { Sounds, Films, Pictures };

// By the patterns of the dialog's first file type, as the media table knows
// their extensions (pictures that are not media, like a snapshot's TIFF, count
// as pictures too).
DialogKind KindOfDialog(const QStringList& qtFilters) {
    if (qtFilters.isEmpty()) return DialogKind::Sounds;
    const QString first = qtFilters.front();
    const qsizetype open = first.lastIndexOf(u'(');
    const QStringList patterns = first.mid(open + 1).chopped(1).split(u' ', Qt::SkipEmptyParts);
    auto kindOf = [](const QString& pattern) -> std::optional<MediaKind> {
        // The catch-all "*" has no kind, so a filter containing it never counts as all films or
        // all pictures.
        if (!pattern.startsWith(QLatin1String("*."))) return std::nullopt;
        const QString extension = pattern.mid(2).toLower();
        if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
            return MediaKind::Picture;
        const MediaType* type = MediaTypeOfExtension(extension);
        return type ? std::optional<MediaKind>(type->kind) : std::nullopt;
    };
    // The emptiness test matters because all_of is true for an empty list. A mix of films and
    // pictures satisfies neither call below and ends as Sounds.
    auto all = [&](MediaKind kind) {
        return !patterns.isEmpty() &&
               std::all_of(patterns.begin(), patterns.end(),
                           [&](const QString& p) { return kindOf(p) == kind; });
    };
    if (all(MediaKind::Picture)) return DialogKind::Pictures;
    if (all(MediaKind::Video)) return DialogKind::Films;
    return DialogKind::Sounds;
}

}  // namespace

QString DialogStartFolder(const QString& lastFolder, const QStringList& qtFilters,
                          const UserFolders& folders) {
    auto usable = [](const QString& folder) {
        return !folder.isEmpty() && QFileInfo(folder).isDir();
    };
    if (usable(lastFolder)) return lastFolder;
    QString wanted = folders.music;
    switch (KindOfDialog(qtFilters)) {
        case DialogKind::Films:
            wanted = folders.videos;
            break;
        case DialogKind::Pictures:
            wanted = folders.pictures;
            break;
        case DialogKind::Sounds:
            break;
    }
    if (usable(wanted)) return wanted;
    if (usable(folders.music)) return folders.music;
    return folders.home;
}

QStringList SelectedPaths(const QString& answer) {
    if (answer.isEmpty()) return {};
    if (!answer.contains(QChar(u'\0'))) return {answer};
    const QStringList parts = answer.split(QChar(u'\0'));
    const QString& folder = parts.front();
    const QString separator = folder.endsWith(u'/') ? QString() : QStringLiteral("/");
    QStringList paths;
    // Starts after the folder and stops at the first empty part, which the closing NULs produce:
    // "/m", "a.mp3", "b.mp3", "", "" gives "/m/a.mp3" and "/m/b.mp3".
    for (qsizetype i = 1; i < parts.size() && !parts[i].isEmpty(); ++i)
        paths << folder + separator + parts[i];
    return paths;
}

}  // namespace zel
