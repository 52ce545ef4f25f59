#pragma once

#include "core/ports.h"

#include <QPointer>
#include <QWidget>

// Message boxes, the message queue and the clock for the running core.
class QtHost : public HostPort
{
  public:
    explicit QtHost(QWidget* messageOwner = nullptr) : m_owner(messageOwner) {}
    void setMessageOwner(QWidget* owner) { m_owner = owner; }

    void showMessage(const QString& text) override;
    // Shown under the text of the next message alone; empty for none.
    void setMessageNote(const QString& note) { m_note = note; }
    void yield() override;
    void sleep(int ms) override;
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    static QString title();

  private:
    QPointer<QWidget> m_owner;
    QString m_note;
};
