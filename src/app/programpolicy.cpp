/*
 * Asks in a modal Yes/No box and ends the process without running destructors, so whatever must
 * last has to be saved beforehand.
 */
#include "programpolicy.h"

#include <QMessageBox>

#include <cstdlib>

bool BoxProgramPolicy::ask(QWidget* owner, const QString& text, const QString& caption)
{
    return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void BoxProgramPolicy::endProgram()
{
    std::quick_exit(0);
}
