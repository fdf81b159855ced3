/*
 * Installs the translators for a locale: Qt's own catalogue first, then the player's. Qt asks the
 * latest installed translator first, so the player's texts win where both have one. The result
 * tells only whether the player's catalogue was installed.
 */
#include "player/core/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "player/core/ProgramFiles.h"

namespace zel {

// The territory is dropped: de_AT and de_DE both give "zel_de.qm".
QString CatalogueFileName(const QLocale& locale) {
    return QStringLiteral("zel_%1.qm").arg(QLocale::languageToCode(locale.language()));
}

namespace {

bool InstallCatalogue(QObject& owner, const QString& path) {
    auto* translator = new QTranslator(&owner);
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    // Qt does not take ownership, so `owner` must live as long as the translation is wanted.
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

bool InstallCatalogues(QObject& owner, const QLocale& locale, const QString& ownCatalogue) {
    // English is the texts' own language: nothing to load.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return false;
    // Checked before Qt's catalogue, or the standard buttons would be translated amid English
    // texts.
    if (!QFileInfo::exists(ownCatalogue)) return false;
    // Qt's catalogue for the standard dialogs' buttons (Yes, No, Cancel ...).
    auto* qt = new QTranslator(&owner);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return InstallCatalogue(owner, ownCatalogue);
}

bool InstallTranslations(QCoreApplication& app, const QLocale& locale) {
    return InstallCatalogues(app, locale, CompanionPath(CatalogueFileName(locale)));
}

}  // namespace zel
