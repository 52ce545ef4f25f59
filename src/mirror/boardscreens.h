#pragma once

#include "screensettings.h"

#include "protocol/mirroraddress.h"
#include "protocol/statemessage.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BoardMirror;
class BoardPublisher;
class Form1;
class QMenu;
class ScaledBoardView;

// The board on screens and networks: its zoom and full screen, its context menu, and publishing it for
// mirrors (a console's board) or following a published one (a mirror). The choices are kept in the
// screen settings file for the next start.
class BoardScreens : public QObject
{
    Q_OBJECT

  public:
    enum class Role { Console, Mirror };

    BoardScreens(Form1& form, Role role, QString settingsPath, QString group, QObject* parent = nullptr);
    ~BoardScreens() override;

    static QString consoleGroup() { return QStringLiteral("console"); }
    static QString mirrorGroup(const MirrorAddress& address)
    {
        return QStringLiteral("mirror-") + address.name;
    }

    ScaledBoardView& view() { return *m_view; }
    const ScreenSettings& settings() const { return m_settings; }

    // Zoom and full screen as saved, overridden by the given choices (which are saved then).
    void start(std::optional<int> zoom, std::optional<int> fullScreenOn);
    void setZoom(int zoom);
    void enterFullScreen(int screenNumber);
    void leaveFullScreen();
    bool isFullScreen() const;

    // What the console publishes on NAME/state beside its display; publishing needs it.
    void setExtrasSource(std::function<StateExtras()> source) { m_extrasSource = std::move(source); }
    // The extras changed without the display (the late-night switch): publishes at once.
    void extrasChanged();
    bool publish(const MirrorAddress& address, QString* error = nullptr);
    void stopPublishing();
    BoardPublisher* publisher() const { return m_publisher.get(); }
    void follow(const MirrorAddress& address);
    BoardMirror* mirror() const { return m_mirror.get(); }

    // The context menu as it would open now.
    std::unique_ptr<QMenu> buildMenu();

  Q_SIGNALS:
    void closeRequested();
    void helpRequested();
    void failed(const QString& reason);
    // The broker or the certificate refused what this console publishes.
    void publishRefused(const QString& reason);

  private:
    struct Applying
    {
        explicit Applying(bool& flag) : m_flag(flag) { m_flag = true; }
        ~Applying() { m_flag = false; }
        bool& m_flag;
    };

    // A zoom the screen cannot hold is shown and saved as the largest that fits, with the reason.
    void keepShownZoom();
    void showMenu(const QPoint& globalPos);
    void askPublishAddress();
    void addLanguageMenu(QMenu& menu);
    // Kept for the next start, said in a box that does not hold up the program.
    void chooseLanguage(const QString& language);
    QWidget* dialogOwner();
    void save();
    void updateMark();

    Form1& m_form;
    Role m_role;
    QString m_settingsPath;
    QString m_group;
    ScreenSettings m_settings;
    ScaledBoardView* m_view;
    bool m_applying = false;
    std::function<StateExtras()> m_extrasSource;
    std::unique_ptr<BoardPublisher> m_publisher;
    std::unique_ptr<BoardMirror> m_mirror;
};
