#pragma once
// Saving a shown picture in another format: the suggested name and how the
// player's converter "Conv" is started.

#include <QString>
#include <QStringList>
#include <functional>

namespace zel {

// The name offered in the save dialog: the current file's name with its
// extension replaced by `extension` (".png"): holiday.jpeg gives holiday.png.
QString SuggestedPictureName(const QString& currentFilePath, const QString& extension);

// The save dialog's filter for a picture of that extension (".png"): the
// format's pictures, then all pictures.
QString PictureSaveFilter(const QString& extension);

// One start of the converter: program, its single argument "source;target"
// and its working folder (the program folder).
struct ConverterLaunch {
    QString program;
    QStringList arguments;
    QString workingFolder;
};
ConverterLaunch ConverterLaunchFor(const QString& source, const QString& target);

// Starts a program detached, without a shell. Tests replace it; an empty
// function restores the real start.
using DetachedStarter = std::function<bool(const ConverterLaunch&)>;
void SetConverterStarter(DetachedStarter starter);
bool StartDetached(const ConverterLaunch& launch);

}  // namespace zel
