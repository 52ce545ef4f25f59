#pragma once

#include <QDialog>

#include <cstdint>

class QSpinBox;

// Number format of a digit cell: zero rule 0..3, shift 0..keta-1, zero fill 0..keta.
class Dlg100 : public QDialog
{
    Q_OBJECT

  public:
    Dlg100(QWidget* owner, int16_t keta, int16_t zeroMode, int16_t shift, int16_t fillZero);

    int16_t zeroMode() const;
    int16_t shift() const;
    int16_t fillZero() const;

    QSpinBox* zeroModeBox() const { return m_zeroMode; }
    QSpinBox* shiftBox() const { return m_shift; }
    QSpinBox* fillZeroBox() const { return m_fillZero; }

  private:
    QSpinBox* m_zeroMode;
    QSpinBox* m_shift;
    QSpinBox* m_fillZero;
};

// Shows the format dialog modally; 1 when confirmed, with the chosen values in the three variables,
// 0 when cancelled, with the variables unchanged.
int Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero);
