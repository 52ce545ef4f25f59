/*
 * Converts file type filters between a NUL-separated byte form and Qt's name filters, and runs a
 * file dialog with them. Nb3FilterBytes writes the form that Nb3NameFilters parses. Nb3FileDlg
 * takes the bytes, converts them and returns the first selected path.
 */
#include "platform/dialogs/nb3filedlg.h"

#include "platform/encoding.h"

#include <QFileDialog>

QByteArray Nb3FilterBytes(const QStringList& descriptionsAndPatterns)
{
    QByteArray bytes;
    for (const QString& text : descriptionsAndPatterns) {
        bytes += Cp932::encode(text);
        bytes += '\0';
    }
    // An empty text in the list gives the same two NULs in a row, so parsing would end there.
    bytes += '\0';
    return bytes;
}

QStringList Nb3NameFilters(const QByteArray& filter)
{
    QStringList texts;
    qsizetype start = 0;
    while (start < filter.size()) {
        qsizetype end = filter.indexOf('\0', start);
        // Without a closing NUL the last text runs to the end of the data.
        if (end < 0)
            end = filter.size();
        if (end == start)
            break;
        texts.append(Cp932::decode(filter.mid(start, end - start)));
        start = end + 1;
    }

    QStringList filters;
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
        const QString& description = texts.at(i);
        // "*.bmp;*.gif" becomes "*.bmp *.gif". A description ending in "(*.bmp;*.gif)" therefore
        // does not match below and gets " (*.bmp *.gif)" added.
        const QString patterns =
            texts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters.append(description);
        else
            filters.append(description + QLatin1String(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

QString Nb3FileDlg(QWidget* owner, int mode, const QByteArray& filter, const QString& initial,
                   const QString& title)
{
    QFileDialog dialog(owner, title, initial);
    dialog.setNameFilters(Nb3NameFilters(filter));
    if (mode == 0) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
