#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class Form1;

// Tells when a board may look different: cell and strip property changes, repaints, shown and hidden
// parts, palette and font changes, and a slow look as a net for a board nobody sees. Bursts of changes
// within one turn of the event loop come as one changed().
class BoardWatcher : public QObject
{
    Q_OBJECT

  public:
    explicit BoardWatcher(Form1& form, QObject* parent = nullptr);

  Q_SIGNALS:
    void changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void poke();

    Form1& m_form;
    QTimer m_burst;
    QTimer m_net;
    QString m_stripText;
};
