#pragma once

class QCheckBox;

// Check boxes hold 0 (unticked), 1 (ticked) or 2 (greyed); only 1 counts as on.
int checkValue(const QCheckBox* box);
// Values other than 0, 1 and 2 are taken as 0.
void setCheckValue(QCheckBox* box, int value);
