#include "mirrorprogram.h"

#include "board/form1.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "mirror/screensettings.h"

#include <QCoreApplication>

MirrorProgram::MirrorProgram(const StartOptions& options, const QString& screenSettingsPath)
    : m_options(options), m_board(std::make_unique<Form1>())
{
    m_board->setWindowTitle(QStringLiteral("ヌバラ ミラー"));
    m_board->useBuiltInPanel();
    m_screens = std::make_unique<BoardScreens>(*m_board, BoardScreens::Role::Mirror,
                                               screenSettingsPath.isEmpty() ? ScreenSettings::defaultPath()
                                                                            : screenSettingsPath,
                                               BoardScreens::mirrorGroup(*options.mirror));
    QObject::connect(m_screens.get(), &BoardScreens::closeRequested, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(m_screens.get(), &BoardScreens::failed, m_screens.get(),
                     [](const QString& reason) { qWarning("%s", qPrintable(reason)); });
}

MirrorProgram::~MirrorProgram()
{
    m_screens.reset();
}

void MirrorProgram::start()
{
    m_screens->start(m_options.zoom, m_options.fullScreenOn);
    m_screens->follow(*m_options.mirror);
}
