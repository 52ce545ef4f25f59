#pragma once

#include "commandline.h"

#include <QPoint>
#include <QString>

#include <memory>

class BoardScreens;
class Form1;

// A board alone that follows a published one; it ends with its window.
class MirrorProgram
{
  public:
    // An empty path is the screen settings file in the user's configuration folder.
    MirrorProgram(const StartOptions& options, const QString& screenSettingsPath = {});
    ~MirrorProgram();

    void start();
    Form1& board() { return *m_board; }
    BoardScreens& screens() { return *m_screens; }

  private:
    // Where the window was last, else beside the console's board at its first place.
    QPoint startPlace() const;
    void savePlace() const;

    StartOptions m_options;
    QString m_settingsPath;
    QString m_group;
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<BoardScreens> m_screens;
};

class WebMirror;

// The board as a web page, without a window or a display: follows options.webMirror and serves the page
// at the options' listen address.
class WebMirrorProgram
{
  public:
    explicit WebMirrorProgram(const StartOptions& options);
    ~WebMirrorProgram();

    // The page's address, or empty and a message when it cannot listen.
    QString start(QString* error);
    WebMirror& web() { return *m_web; }

  private:
    StartOptions m_options;
    std::unique_ptr<WebMirror> m_web;
};
