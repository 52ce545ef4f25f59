#pragma once

#include "entryframe.h"

#include <array>

class QListWidget;
class QPushButton;

// Frame1(0): the digit lists of the route code and the section, and its reset button.
class ListEntryPanel : public EntryFrame
{
    Q_OBJECT
  public:
    explicit ListEntryPanel(QWidget* parent = nullptr);

    QListWidget* List2(int index) const { return m_list2.at(std::size_t(index)); }
    QListWidget* List3(int index) const { return m_list3.at(std::size_t(index)); }
    QPushButton* Command1() const { return m_reset; }

    // The selected digits joined, most significant first; a list without a selection adds nothing.
    QString routeCodeText() const;
    QString sectionText() const;

  Q_SIGNALS:
    void routeListClicked();
    void sectionListClicked();
    void resetClicked();

  private:
    QListWidget* makeList(int left, int width);

    std::array<QListWidget*, 5> m_list2{};
    std::array<QListWidget*, 3> m_list3{};
    QPushButton* m_reset = nullptr;
};
