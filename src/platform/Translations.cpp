#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TTranslations::TTranslations(const QLocale &locale) {
    // The last translator installed is asked first: the program's own word
    // goes before Qt's where both have one.
    if (qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    if (own_.load(locale, QStringLiteral("quillery"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        ownInstalled_ = QCoreApplication::installTranslator(&own_);
}

TTranslations::~TTranslations() {
    if (ownInstalled_)
        QCoreApplication::removeTranslator(&own_);
    if (qtInstalled_)
        QCoreApplication::removeTranslator(&qt_);
}
