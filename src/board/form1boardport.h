/*
 * Lets the core drive the board window through the BoardPort interface. It keeps just a reference,
 * so the Form1 must outlive it.
 */
#pragma once

#include "core/ports.h"

class Form1;

// The running core's view of the fare board.
class Form1BoardPort : public BoardPort
{
  public:
    explicit Form1BoardPort(Form1& form) : m_form(form) {}

    void setFareValue(int cell, const QVariant& value) override;
    void resetFareCell(int cell, bool lampTest) override;
    int tsugiwaMode() const override;
    void setTsugiwaMode(int mode) override;
    void setChimei(const QString& text) override;

  private:
    Form1& m_form;
};
