#pragma once

#include "entryframe.h"

#include <array>
#include <functional>

class QAbstractButton;
class QListWidget;
class QPushButton;

// Frame1(0): the digit lists of the route code and the section, and its reset button.
class ListEntryPanel : public EntryFrame
{
    Q_OBJECT
  public:
    explicit ListEntryPanel(QWidget* parent = nullptr);

    // The selected digits joined, most significant first; a list without a selection adds nothing.
    QString routeCodeText() const;
    QString sectionText() const;
    QAbstractButton* resetButton() const;

  Q_SIGNALS:
    // A digit chosen by a click or by a key.
    void routeListClicked();
    void sectionListClicked();
    void resetClicked();

  private:
    QListWidget* makeList(int left, int width, std::function<void()> chosenByKey);

    std::array<QListWidget*, 5> m_routeDigitLists{};   // List2(0..4)
    std::array<QListWidget*, 3> m_sectionDigitLists{}; // List3(0..2)
    QPushButton* m_reset = nullptr;                    // Command1(0)
};
