#pragma once

#include <QPushButton>

#include <cstdint>

// A push button without caption whose face shows its colour value (0x00BBGGRR).
class ColorButton : public QPushButton
{
    Q_OBJECT
  public:
    explicit ColorButton(int32_t colour, QWidget* parent = nullptr);

    int32_t BackColor() const { return m_colour; }
    void setBackColor(int32_t colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int32_t m_colour;
};
