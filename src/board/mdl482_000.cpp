/*
 * Zeroes the fare cells and writes the ticket-number labels, one page of 70 at a time.
 * SeirikenNumSet writes page 1 and leaves its scheme in the form, where SeirikenPageSet reads it
 * to number the later pages. The two call each other: a scheme set while a later page is up
 * rewrites that page, and going to page 1 runs the scheme again.
 */
#include "mdl482_000.h"

#include "controls/m_degit.h"
#include "core/stoprecord.h"
#include "form1.h"
#include "platform/vberror.h"

#include <QCoreApplication>
#include <QLabel>

namespace mdl482_000 {

void ClearFareCells(Form1& form)
{
    for (int k = 1; k <= Form1::fareCells; ++k)
        form.Degit(k)->setValue(QVariant::fromValue<qint16>(0));
}

QString seirikenNumberText(int number, bool leadingZero)
{
    // The sign is dropped so that the loop below sees digits only; 7 with leadingZero becomes "07"
    // and then U+FF10 U+FF17.
    QString digits = QString::number(number < 0 ? -number : number);
    if (leadingZero && digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    QString out;
    for (QChar c : digits)
        out += QChar(c.unicode() - u'0' + 0xFF10);
    return out;
}

QString seirikenErrorText(const VbError& error)
{
    return QCoreApplication::translate(
               "mdl482_000",
               "エラーです！\r\n\r\nコード：%1\r\n\r\n内容：%2\r\n\r\nモジュール：IniIO-SeirikenNumSet( )")
        .arg(QString::number(error.number()), error.description());
}

void SeirikenNumSet(Form1& form, int16_t scheme, int16_t leadingZero)
{
    try {
        QString first;
        switch (scheme) {
        case 2:
        case 3:
            first = QStringLiteral("な し");
            break;
        case 4:
        case 5:
            first = QStringLiteral("無 券");
            break;
        case 6:
        case 7:
            first = QStringLiteral("券なし");
            break;
        case 8:
        case 9:
            first = QStringLiteral("券無し");
            break;
        default:
            break;
        }
        QLabel* label1 = form.lblSeiriNum(1);
        QFont font = label1->font();
        font.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
        label1->setFont(font);
        if (scheme >= 2 && scheme <= 11)
            form.setLabelText(1, first);
        // The unsigned cast turns negative schemes away too, -1 being 65535 here, before the
        // stored numbering is touched.
        if (uint16_t(scheme) > 11)
            return;
        form.setLabelNumbering({scheme, leadingZero != 0});

        // The first label written and the number it gets.
        int from = 1, number = 1;
        if (scheme == 1)
            number = 0;
        else if (scheme >= 2) {
            // Label 1 already holds the scheme's word, or nothing for 10 and 11. Scheme 4 gives
            // label 2 the number 1, scheme 5 gives it 2.
            from = 2;
            number = scheme % 2 == 0 ? 1 : 2;
        }
        for (int k = from; k <= Form1::fareCells; ++k, ++number)
            form.setLabelText(k, seirikenNumberText(number, leadingZero != 0));
        if (form.ticketPage() > 1)
            SeirikenPageSet(form, form.ticketPage());
    } catch (const VbError& error) {
        form.showErrorBox(QCoreApplication::translate("mdl482_000", "エラー！"), seirikenErrorText(error));
    }
}

void SeirikenPageSet(Form1& form, int page)
{
    // Stored before SeirikenNumSet can run, which would otherwise find the old page above 1 and
    // write that one again.
    form.setTicketPage(page);
    const Form1::LabelNumbering numbering = form.labelNumbering();
    const int scheme = numbering.scheme;
    if (page == 1) {
        if (scheme >= 0)
            SeirikenNumSet(form, int16_t(scheme), int16_t(numbering.leadingZero));
        return;
    }
    // Schemes that start at 0 or give the first cell a word number one below the cell.
    const int shift = scheme == 1 || (scheme >= 2 && scheme % 2 == 0) ? -1 : 0;
    for (int k = 1; k <= Form1::fareCells; ++k) {
        const int number = (page - 1) * Form1::fareCells + k;
        // Blanking goes by the cell's number, not the printed one: on page 3 cell 10 is 150 and
        // prints 149 under scheme 4, while cell 11 is 151 and stays empty.
        form.setLabelText(k, number > StopRecord::FareCount ? QString()
                                                            : seirikenNumberText(number + shift, false));
    }
}

} // namespace mdl482_000
