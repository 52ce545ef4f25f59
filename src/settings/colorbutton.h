#pragma once

#include <QPushButton>

#include <cstdint>

// A push button without caption whose face shows its color value (0x00BBGGRR).
class ColorButton : public QPushButton
{
    Q_OBJECT
  public:
    explicit ColorButton(int32_t color, QWidget* parent = nullptr);

    int32_t BackColor() const { return m_color; }
    void setBackColor(int32_t color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int32_t m_color;
};
