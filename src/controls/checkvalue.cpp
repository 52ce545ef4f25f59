/*
 * Converts between a check box's state and the numbers 0, 1 and 2.
 */
#include "controls/checkvalue.h"

#include <QCheckBox>

int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

void setCheckValue(QCheckBox* box, int value)
{
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    // Without tristate, a user's clicks switch between ticked and unticked and cannot reach the
    // greyed state.
    box->setTristate(false);
}
