#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// Filters travel as description and pattern pairs, each text NUL-terminated in code page 932, then one
// more NUL: "Waveサウンド(*.wav)\0*.wav\0\0".
QByteArray Nb3FilterBytes(const QStringList& descriptionsAndPatterns);

// The pairs as Qt name filters ("GIF画像(*.gif)" stays as it is when its pattern is already in the
// description, else "description (patterns)"); patterns separated by ";" become blank-separated.
// A description without pattern and everything after the first empty text are dropped.
QStringList Nb3NameFilters(const QByteArray& filter);

// Modal file chooser. mode 0 opens an existing file, any other mode asks for a file name to save.
// initial is the starting folder or file (empty: the current folder). Returns the chosen path, empty
// when cancelled.
QString Nb3FileDlg(QWidget* owner, int mode, const QByteArray& filter, const QString& initial,
                   const QString& title);
