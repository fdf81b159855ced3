#pragma once
// The player speaks the user's language: its own catalogue (zel_<lang>.qm,
// a companion file next to the executable or in the installed data folder)
// and Qt's own for the buttons of the standard dialogs. Without a catalogue
// for the language every text stays English.

#include <QLocale>
#include <QString>

class QCoreApplication;
class QObject;

namespace zel {

// The file name of the player's catalogue for `locale` ("zel_de.qm"), by the
// locale's language alone (de_AT reads German too).
QString CatalogueFileName(const QLocale& locale);

// Loads and installs the catalogues for `locale` into `app`; the translators
// live as the application's children. True when the player's own was found.
bool InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

// The same with the player's catalogue read from `ownCatalogue`; the
// translators live as children of `owner` (deleting it takes them out).
bool InstallCatalogues(QObject& owner, const QLocale& locale, const QString& ownCatalogue);

}  // namespace zel
