#pragma once

#include <QStringList>

// Maps the Japanese system face names the displays ask for ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝")
// to the IPA faces installed here. Call once at start, before any widget is created.
void installJapaneseFaceSubstitutes();

// The Debian packages that hold the IPA faces this machine lacks; empty when all are installed.
QStringList missingJapaneseFacePackages();
