#pragma once

#include <QGroupBox>

#include <array>

class OptionChoosers;
class QLineEdit;
class QPushButton;

// Page 0: the folders of the route fare files and of the announcement files.
class OptionPageFolders : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageFolders(OptionChoosers& choosers, QWidget* parent = nullptr);

    QLineEdit* text2(int i) const { return m_text2.at(size_t(i)); }
    QPushButton* command3(int i) const { return m_command3.at(size_t(i)); }
    QPushButton* command10(int i) const { return m_command10.at(size_t(i)); }

  private:
    OptionChoosers& m_choosers;
    std::array<QLineEdit*, 2> m_text2{};
    std::array<QPushButton*, 2> m_command3{};
    std::array<QPushButton*, 2> m_command10{};
};
