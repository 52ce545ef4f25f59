/*
 * Shows a calendar in a modal dialog and converts the chosen day into a SystemTime record, which
 * is written only after the user accepts.
 */
#include "platform/dialogs/calldlg111.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

SystemTime systemTimeFromDate(const QDate& date)
{
    SystemTime record;
    record.wYear = int16_t(date.year());
    record.wMonth = int16_t(date.month());
    record.wDay = int16_t(date.day());
    // Qt counts Monday 1 to Sunday 7, the record Sunday 0 to Saturday 6; 7 % 7 = 0 moves Sunday
    // and leaves the other days as they are.
    record.wDayOfWeek = int16_t(date.dayOfWeek() % 7);
    return record;
}

int Call_dlg111(QWidget* owner, SystemTime& date)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QCoreApplication::translate("Call_dlg111", "日付の選択"));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setSelectedDate(QDate::currentDate());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Replaces the whole record, so time fields the caller had set become 0.
    date = systemTimeFromDate(calendar->selectedDate());
    return 1;
}
