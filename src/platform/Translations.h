#pragma once
// The translations of what the platform shows by itself: Qt's own dialogs and
// buttons (qtbase_<language>.qm from Qt's translations folder) and the
// program's stand-ins of system dialogs and its few fixed words
// (quillery_<language>.qm, compiled into the program). The program's own
// captions and messages come from its language file, which is applied over
// these and so wins where both speak.

#include <QLocale>
#include <QTranslator>

class TTranslations {
public:
    // Installs the translations for locale, as far as they exist, for as
    // long as this object lives.
    explicit TTranslations(const QLocale &locale = QLocale::system());
    ~TTranslations();
    TTranslations(const TTranslations &) = delete;
    TTranslations &operator=(const TTranslations &) = delete;

    bool hasQtTranslation() const { return qtInstalled_; }
    bool hasOwnTranslation() const { return ownInstalled_; }

private:
    QTranslator qt_, own_;
    bool qtInstalled_ = false, ownInstalled_ = false;
};
