#pragma once

#include <QRadioButton>

// An option button whose caption wraps to the width it is given.
class WrapRadio : public QRadioButton
{
    Q_OBJECT
  public:
    explicit WrapRadio(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    int indicatorRoom() const;
};
