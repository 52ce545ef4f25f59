#pragma once

#include <QPushButton>

// A push button whose caption wraps inside the button; a run of ideographic spaces starts a new line.
class WrapButton : public QPushButton
{
    Q_OBJECT
  public:
    explicit WrapButton(const QString& caption, QWidget* parent = nullptr);

    // The caption as drawn: ideographic-space runs replaced by line breaks, empty lines dropped.
    static QString displayText(const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
