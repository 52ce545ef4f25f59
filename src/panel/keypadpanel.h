#pragma once

#include "entryframe.h"

#include <QRegion>

#include <array>

class QAbstractButton;
class QLabel;
class QPushButton;

// Frame1(1): the keypad, the typed route code and section, and its reset button.
class KeypadPanel : public EntryFrame
{
    Q_OBJECT
  public:
    enum class Target { RouteCode, Section };
    static constexpr int RouteCodeLimit = 5;
    static constexpr int SectionLimit = 3;
    static constexpr int RouteKey = 10;   // "系統"
    static constexpr int SectionKey = 11; // "区間"

    explicit KeypadPanel(QWidget* parent = nullptr);

    Target KeypadTarget() const { return m_target; }

    QString routeCodeText() const;
    QString sectionText() const;
    // The route code and section shown, as typed on the keys.
    void setEntry(const QString& routeCode, const QString& section);

    QAbstractButton* key(int index) const; // 0..11
    QAbstractButton* resetButton() const;

    // The rounded outline of a key, in the key's pixels.
    static QRegion keyRegion();
    void shapeKeys();

  Q_SIGNALS:
    // Before the key takes effect.
    void keyPressed(int index);
    void resetClicked();

  private:
    void pressKey(int index);

    std::array<QPushButton*, 12> m_keys{};  // CommandButton1(0..11)
    std::array<QLabel*, 3> m_entryValues{}; // Label2(0..2): route code, "-", section
    QLabel* m_heading = nullptr;            // Label9
    QPushButton* m_reset = nullptr;         // Command1(1)
    Target m_target = Target::Section;
};
