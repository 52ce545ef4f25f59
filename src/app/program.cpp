#include "program.h"

#include "mdliniioex.h"

#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/m_degit.h"
#include "panel/frmctl.h"
#include "platform/encoding.h"
#include "platform/plugin/mdlseiriken.h"
#include "settings/colorbutton.h"
#include "settings/frmoption.h"
#include "sound/ui/voicesettingsdialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QScreen>

Program::Program(ProgramConfig config)
    : m_config(std::move(config)), m_host(m_config.host ? m_config.host : &m_qtHost)
{
    m_board = std::make_unique<Form1>();
    m_boardPort = std::make_unique<Form1BoardPort>(*m_board);
    m_consoleBoard = std::make_unique<ConsoleBoardAdapter>(*m_board);

    m_options = std::make_unique<frmOption>();
    m_previewCell = new M_Degit(m_options->previewSlot());
    m_options->previewSlot()->layout()->addWidget(m_previewCell);
    QObject::connect(m_options.get(), &frmOption::previewColorsChanged, m_previewCell,
                     [cell = m_previewCell](int32_t back, int32_t base, int32_t lit) {
                         cell->setBackColor(back);
                         cell->setBaseForeColor(base);
                         cell->setDegitForeColor(lit);
                     });

    m_tapeOptions = std::make_unique<TapeOptionsAdapter>(*m_options);
    m_tape = std::make_unique<AnnouncementTape>(m_tapeView, *m_tapeOptions, m_sound.player(),
                                                m_sound.speechFactory(&VoiceSettingsDialog::showModal),
                                                [this](int index) { m_panel->stepData(index); });

    PanelHooks hooks;
    hooks.checkSpeechEngine = [this] { m_tape->CheckSpeechEngine(); };
    hooks.speechAvailable = [this] { return m_tape->available(); };
    hooks.showOptions = [this] { m_options->exec(); };
    hooks.ask = m_config.ask;
    hooks.closeAllSounds = [this] { m_sound.player().CloseAllSounds(); };
    hooks.releaseSpeechEngine = [this] { m_tape->ReleaseSpeechEngine(); };
    hooks.saveSettings = [this] { m_settings->SaveSettings(); };
    hooks.endProgram = m_config.endProgram;
    hooks.drawTicket = [this](QImage& picture, const TicketRequest& request) {
        drawTicket(picture, request);
    };

    const RunnerPorts ports{m_boardPort.get(), m_options.get(), nullptr,
                            &m_sound.player(), m_tape.get(),    m_host};
    m_panel = std::make_unique<frmCtl>(m_data, ports, *m_consoleBoard, std::move(hooks));
    m_tapeView.setPanel(m_panel.get());
    if (auto* qtHost = dynamic_cast<QtHost*>(m_host))
        qtHost->setMessageOwner(m_panel.get());

    m_targets = std::make_unique<OptionTargetsAdapter>(*m_board, *m_panel, *m_options);
    m_options->setTargets(m_targets.get());
    m_pluginPanel = std::make_unique<PluginPanelAdapter>(*m_panel);
    m_options->setPluginPanel(m_pluginPanel.get());

    QObject::connect(m_board.get(), &Form1::formatDialogStarted, m_panel.get(),
                     [this] { m_panel->setEnabled(false); });
    QObject::connect(m_board.get(), &Form1::formatDialogFinished, m_panel.get(),
                     [this] { m_panel->setEnabled(true); });
    QObject::connect(m_panel.get(), &frmCtl::backlightClicked, m_panel.get(),
                     [this](int index) { m_targets->applyBacklight(int16_t(index)); });
    QObject::connect(m_panel.get(), &frmCtl::tapeNextClicked, m_panel.get(),
                     [this] { m_tape->cmdTapeNextClick(); });
    QObject::connect(m_panel.get(), &frmCtl::tapeBackClicked, m_panel.get(),
                     [this] { m_tape->cmdTapeBackClick(); });
    QObject::connect(m_panel.get(), &frmCtl::tapeStopClicked, m_panel.get(),
                     [this] { m_tape->StopAnnouncement(); });
    QObject::connect(m_panel.get(), &frmCtl::tapeSetClicked, m_panel.get(),
                     [this] { m_tape->ShowVoiceSettings(); });

    m_settings = std::make_unique<mdlIniIoEx>(*m_board, *m_panel, *m_options, *m_host, m_config.settingsFile);
}

Program::~Program() = default;

void Program::start()
{
    m_sound.player().CloseAllSounds();
    mdl482_000::ClearFareCells(*m_board);
    SetModelDefaults();
    m_board->show();
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    placeWindows();
    m_board->update();
    m_settings->LoadSettings();
}

void Program::SetModelDefaults()
{
    // The options dialog was created and loaded with the program; its preview cell is the dialog's.
    m_previewCell->setDegitSize(0);
    m_previewCell->setUserSet(false);
    m_previewCell->setValue(QStringLiteral("123"));

    m_options->check1()->setChecked(true);
    m_options->command5(0)->setBackColor(0x00FFFFFF);
    m_options->command5(1)->setBackColor(0x00C0FFC0);
    m_options->command5(2)->setBackColor(0x00C0FFC0);
    m_board->useBuiltInPanel();
    m_panel->load();
    m_options->SetProp();
}

void Program::placeWindows()
{
    m_board->SetFormInfo(0, 0);
    const QScreen* screen = m_panel->screen() ? m_panel->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = m_panel->frameGeometry().size();
    m_panel->move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
}

void Program::drawTicket(QImage& picture, const TicketRequest& request) const
{
    NB4_DrawSeiriken(request.pluginPath, &picture, Cp932::encode(request.chimei), Cp932::encode(request.date),
                     Cp932::encode(request.time), request.routeNumber, request.seiriNum, request.position,
                     request.company);
}
