#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language of the windows, messages and help texts. Japanese is the language of the texts in the
// code and the default whatever the system's locale; another language is used when asked for with
// --lang or chosen in the board's menu (kept in the program's own settings, never in 482.in4).
namespace UiLanguage {

inline constexpr char16_t japanese[] = u"ja";

// The value of --lang X or --lang=X; empty when not given.
QString fromArguments(int argc, char** argv);

// --lang, else the stored choice, else Japanese.
QString chosen(int argc, char** argv);

QString stored();
// False when the choice could not be written.
bool store(const QString& language);

// Japanese and every language whose catalog is installed, in that order.
QStringList available();

// The language in its own words: "日本語", "English".
QString nativeName(const QString& language);

// Loads the language's catalog and Qt's own texts for it, and makes it the default locale. False,
// with nothing changed, for a language without a catalog.
bool install(QCoreApplication& app, const QString& language);

// The installed language; Japanese before any install.
QString current();

} // namespace UiLanguage
