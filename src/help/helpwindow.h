#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's help: one window per program, raised again when asked for a second time.
class HelpWindow : public QWidget
{
    Q_OBJECT
  public:
    // language: "ja" or "en"; any other shows the Japanese page.
    explicit HelpWindow(const QString& language, QWidget* parent = nullptr);

    static QUrl pageUrl(const QString& language);

    // Shows the window at its first page, raised and active.
    void present();

    QTextBrowser* browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser;
    QUrl m_home;
};
