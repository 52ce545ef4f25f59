#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class HelpWindow;
class QWidget;

// The one help window of a program, made at its first use; F1 on each added window opens it.
class HelpOpener : public QObject
{
    Q_OBJECT
  public:
    explicit HelpOpener(const QString& language, QObject* parent = nullptr);
    ~HelpOpener() override;

    void addWindow(QWidget* window);
    // Runs on the help window once it is first shown (the program's stacking of it).
    void setFirstShown(std::function<void(QWidget&)> firstShown) { m_firstShown = std::move(firstShown); }
    void open();

    HelpWindow* window() const { return m_window.get(); }

  private:
    QString m_language;
    std::unique_ptr<HelpWindow> m_window;
    std::function<void(QWidget&)> m_firstShown;
};
