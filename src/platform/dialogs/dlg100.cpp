/*
 * Lets the user edit the three numbers of a digit format in a modal dialog. The constructor
 * derives the ranges of the spin boxes from the digit count and clamps the incoming values into
 * them, so the getters return values within range. Call_dlg100 copies them into the caller's
 * variables only after OK.
 */
#include "dlg100.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QSpinBox* spinBox(int low, int high, int value)
{
    // Made without a parent; the dialog takes ownership once its layout is installed.
    auto* box = new QSpinBox;
    // The range must come first: a new QSpinBox allows 0 to 99 and would cut a larger value.
    box->setRange(low, high);
    box->setValue(std::clamp(value, low, high));
    return box;
}

} // namespace

Dlg100::Dlg100(QWidget* owner, int16_t keta, int16_t zeroMode, int16_t shift, int16_t fillZero)
    : QDialog(owner)
{
    setWindowTitle(tr("数字の表示形式"));
    // At least one digit, as keta 0 would give shift the upper limit -1, below its lower one. For
    // keta 3, shift runs from 0 to 2 and zero fill from 0 to 3.
    const int digits = std::max<int>(keta, 1);
    m_zeroMode = spinBox(0, 3, zeroMode);
    m_shift = spinBox(0, digits - 1, shift);
    m_fillZero = spinBox(0, digits, fillZero);
    m_zeroMode->setObjectName(QStringLiteral("zeroMode"));
    m_shift->setObjectName(QStringLiteral("shift"));
    m_fillZero->setObjectName(QStringLiteral("fillZero"));

    auto* form = new QFormLayout;
    form->addRow(tr("ゼロの表示規則(&Z)："), m_zeroMode);
    form->addRow(tr("左へずらす桁数(&S)："), m_shift);
    form->addRow(tr("ゼロで埋める桁数(&F)："), m_fillZero);

    auto* note = new QLabel(tr("ゼロの表示規則\n"
                               "  0：0 は表示しない\n"
                               "  1：0 を「0」と表示する\n"
                               "  2：-1 を「0」と表示し、0 は表示しない\n"
                               "  3：-1、0、空欄を「0」と表示する\n"
                               "ゼロで埋める桁数が 0 のときは埋めません。"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

int16_t Dlg100::zeroMode() const
{
    return int16_t(m_zeroMode->value());
}

int16_t Dlg100::shift() const
{
    return int16_t(m_shift->value());
}

int16_t Dlg100::fillZero() const
{
    return int16_t(m_fillZero->value());
}

int Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero)
{
    Dlg100 dialog(owner, keta, zeroMode, shift, fillZero);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // A value clamped on entry comes back changed: a zeroMode of 7 is shown as 3 and, if left
    // alone, returned as 3 on OK.
    zeroMode = dialog.zeroMode();
    shift = dialog.shift();
    fillZero = dialog.fillZero();
    return 1;
}
